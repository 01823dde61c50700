#include <algorithm>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

#include "audio/sound_board.h"
#include "board/answer_grid.h"
#include "board/level_in_play.h"
#include "board/word_line_script.h"
#include "board/word_write_text.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/screen_text.h"
#include "level/completion.h"
#include "level/spelled_word_check.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/utf8.h"
#include "rewards/coins.h"

namespace {

constexpr float kAlarmSeconds = 1.5f;
constexpr std::string_view kMaddaAlef = "آ";
constexpr std::string_view kPlainAlef = "ا";

// The level files may write an alef with madda where the circle has a plain alef.
std::string FoldAlef(std::string word) {
  for (std::size_t at = word.find(kMaddaAlef); at != std::string::npos; at = word.find(kMaddaAlef, at))
    word.replace(at, kMaddaAlef.size(), kPlainAlef);
  return word;
}

std::string TooShortMessage(int shortest, int longest) {
  // "3 to 3 letters" reads as a slip in English; the Persian text stays the game's own.
  if (shortest == longest && !GameCenter::other_language)
    return ScreenText::Format("باید {} حرف وارد کنید!", shortest);
  return ScreenText::Format("باید بین {} تا {} حرف وارد کنید!", shortest, longest);
}

}  // namespace

SpelledWordCheck::SpelledWordCheck(engine::Component& host, LevelInPlay& inPlay, AnswerGrid& answerGrid,
                                   SoundBoard& soundBoard, Coins& coins, Completion& completion, Screen screen)
    : host_(host),
      inPlay_(inPlay),
      answerGrid_(answerGrid),
      soundBoard_(soundBoard),
      coins_(coins),
      completion_(completion),
      screen_(std::move(screen)) {}

void SpelledWordCheck::SetupWordCheck() {
  screen_.checkSpelledWord = [this] { WordCheck(); };
}

void SpelledWordCheck::WordCheck() {
  std::string w = screen_.mainWriteText;
  std::erase(w, ' ');
  const int n = static_cast<int>(engine::utf8::Length(w));
  const bool tooShort = n >= 2 && n < answerGrid_.minLenNumber;
  if (tooShort) AlarmMessage(TooShortMessage(answerGrid_.minLenNumber, answerGrid_.maxLenNumber));

  int acceptedRow = -1;
  int coins = 0;
  engine::Vec2 coinsFrom{};
  bool foundBefore = false;
  bool extraWord = false;
  int specialWord = -1;
  if (!tooShort) {
    const std::vector<std::string>& words = inPlay_.levelRecord.words;
    const std::size_t rows =
        std::min({words.size(), inPlay_.wordCompleted.size(), answerGrid_.allWordLines.size()});
    for (std::size_t i = 0; i < rows; ++i) {
      if (w != FoldAlef(words[i]) || !answerGrid_.allWordLines[i]) continue;
      if (!inPlay_.wordCompleted[i]) {
        WordLineScript& line = *answerGrid_.allWordLines[i];
        line.WriteLine();
        coins = line.coinsStarsNumber;
        if (coins > 0 && !line.totalWords.empty()) coinsFrom = line.totalWords.front()->gameObject().WorldPosition();
        inPlay_.wordCompleted[i] = true;
        wrong_counter = -1;
        ++answerGrid_.wordCounterCompleted;
        acceptedRow = static_cast<int>(i);
        break;
      }
      AlarmMessage(ScreenText::Of("این کلمه یکبار وارد شده!"));
      wrong_counter = -1;
      foundBefore = true;
    }
    if (acceptedRow < 0 && !foundBefore && GameCenter::challengeTimer) {
      specialWord = FindSpecialWord(w);
    } else if (acceptedRow < 0 && !foundBefore) {
      if (screen_.checkingHiddenWords(w)) {
        if (screen_.getUsingHiddenWords(w)) {
          AlarmMessage(ScreenText::Of("این کلمه قبلا پیدا شده!"));
        } else if (w.find(kMaddaAlef) == std::string::npos) {
          extraWord = true;
        }
        wrong_counter = -1;
      } else if (n >= 2) {
        screen_.wrongWord();
      }
    }
  }

  // A challenge ends on its target or its clock, never as a solved level.
  if (!GameCenter::challengeTimer) host_.StartCoroutine(completion_.CheckingCompletedLevel());

  if (specialWord >= 0) {
    screen_.specialWordFound(specialWord);
  } else if (acceptedRow >= 0 && GameCenter::challengeTimer) {
    soundBoard_.PlaySounds(soundBoard_.GetAudioSource(), soundBoard_.guessSelectAudio, false);
    screen_.challengeRowFound(acceptedRow);
  } else if (extraWord) {
    // The word and its count in the book land together.
    GameCenter::InOneTransaction([&] {
      screen_.addHiddenWord(w);
    });
  } else if (acceptedRow >= 0) {
    soundBoard_.PlaySounds(soundBoard_.GetAudioSource(),
                           screen_.completedLevelNow ? soundBoard_.skillSelectAudio : soundBoard_.guessSelectAudio,
                           false);
    // The row, its coins and the mark that they were paid land together: a stop between them would
    // pay the row again when it is found again.
    GameCenter::InOneTransaction([&] {
      if (coins > 0 && !inPlay_.previousLevels) {
        host_.StartCoroutine(
            coins_.AddCoins(coins, coinsFrom + engine::Vec2{4.5f * Coins::worldUnit, 0}, {1, 1}, false));
        GameCenter::SaveGame("fcx", inPlay_.fakeLevel);
      }
      SaveNornmalWordsFinding(acceptedRow);
    });
  } else if (n >= 2) {
    soundBoard_.PlaySounds(soundBoard_.GetAudioSource(), soundBoard_.faliedSelectAudio, false);
    // The letters' own nudge is too small to tell a wrong word from a lifted finger.
    engine::GameObject* circle = screen_.circleWordParent;
    if (engine::Animator* shake = circle ? circle->GetComponent<engine::Animator>() : nullptr) shake->Play("WrongWord");
  }
}

int SpelledWordCheck::FindSpecialWord(const std::string& w) {
  const std::vector<std::string>& specials = inPlay_.levelRecord.hiddenWord;
  for (std::size_t j = 0; j < specials.size() && j < screen_.hiddenWordCompleted.size(); ++j) {
    if (w != FoldAlef(specials[j])) continue;
    if (!screen_.hiddenWordCompleted[j]) {
      screen_.hiddenWordCompleted[j] = true;
      screen_.mainWriteText = specials[j];
      return static_cast<int>(j);
    }
    AlarmMessage(ScreenText::Of("این کلمه ویژه یکبار وارد شده!"));
  }
  return -1;
}

void SpelledWordCheck::AlarmMessage(const std::string& text) {
  if (!alreadyWordAlarm) return;
  engine::GameObject& bubble = alreadyWordAlarm->gameObject();
  // Off and on again, so that the show animation starts over for a second message.
  bubble.SetActive(false);
  bubble.SetActive(true);
  if (auto* animator = bubble.GetComponent<engine::Animator>()) animator->Play("Show");
  alreadyWordAlarm->SetText(text);
  host_.CancelInvoke(alarmHide);
  alarmHide = host_.Invoke([&bubble] { bubble.SetActive(false); }, kAlarmSeconds);
}

void SpelledWordCheck::SaveNornmalWordsFinding(int id) {
  // The ordinary level's found rows are not the challenge's.
  if (GameCenter::challengeTimer) return;
  answerGrid_.normalWordAdd.push_back(id);
  const std::string record = ContentJson::ToJson(HiddenWord{answerGrid_.normalWordAdd});
  GameCenter::SaveGame(AnswerGrid::FoundRowsKey(inPlay_.fakeLevel), record);
  // Only the level being played keeps its found rows.
  int p = GameCenter::LoadGame("fnwp", 0);
  if (p != inPlay_.fakeLevel) {
    GameCenter::DeleteKey(AnswerGrid::FoundRowsKey(p));
    p = inPlay_.fakeLevel;
  }
  GameCenter::SaveGame("fnwp", p);
}

void SpelledWordCheck::SaveNormalWords(int id) { SaveNornmalWordsFinding(id); }
