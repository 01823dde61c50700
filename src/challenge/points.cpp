#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "level/game_manager.h"
#include "platform/engine/utf8.h"


int GameManager::GetPointNumber(int length) {
  switch (length) {
    case 3: return 10;
    case 4: return 20;
    case 5: return 40;
    case 6: return 80;
    case 7: return 160;
    case 8: return 320;
    default: return 5;
  }
}

int GameManager::GetMaxPointNumber(int points, float divisor, int oneWord) {
  // Single precision like the divisor; a divisor that was never set gives no target rather than
  // an infinite one.
  const float share = divisor > 0 ? static_cast<float>(points) / divisor / 10.f : 0.f;
  const int target = static_cast<int>(std::trunc(share)) * 10;
  // A half whose words sum to too few points would otherwise be won before its first word and
  // divide its bar by zero.
  return std::max(target, oneWord);
}

std::string GameManager::GetchallengeTimerWords(const std::string& strT, int step) {
  const std::u32string letters = engine::utf8::Decode(strT);
  const std::size_t dropped = static_cast<std::size_t>(3 - std::clamp(step, 1, 3));
  return engine::utf8::Encode(letters.substr(0, letters.size() - std::min(dropped, letters.size())));
}

std::string GameManager::GetchallengeTimerEndWords(const std::string& strT, int step) {
  const std::u32string letters = engine::utf8::Decode(strT);
  const std::size_t kept = engine::utf8::Decode(GetchallengeTimerWords(strT, step)).size();
  return engine::utf8::Encode(letters.substr(kept));
}

bool GameManager::CanSpell(const std::string& letters, const std::string& word) {
  std::u32string pool = engine::utf8::Decode(letters);
  for (char32_t c : engine::utf8::Decode(word)) {
    const auto at = pool.find(c);
    if (at == std::u32string::npos) return false;
    pool.erase(at, 1);
  }
  return true;
}

std::vector<int> GameManager::RowsToHide(const std::vector<bool>& shown, int newest) {
  std::vector<int> hide;
  for (int i = 0; i < static_cast<int>(shown.size()) && static_cast<int>(hide.size()) < kRowsHiddenAtOnce; ++i)
    if (shown[i] && i != newest) hide.push_back(i);
  return hide;
}
