#include <algorithm>
#include <string>

#include <spdlog/spdlog.h>

#include "board/word_line_script.h"
#include "board/word_write_text.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/screen_text.h"
#include "level/game_manager.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/utf8.h"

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

void GameManager::SetupWordCheck() {
  letterCircle.checkSpelledWord = [this] { WordCheck(); };
}

void GameManager::WordCheck() {
  std::string w = letterCircle.mainWriteText;
  std::erase(w, ' ');
  const int n = static_cast<int>(engine::utf8::Length(w));
  const bool tooShort = n >= 2 && n < answerGrid.minLenNumber;
  if (tooShort) AlarmMessage(TooShortMessage(answerGrid.minLenNumber, answerGrid.maxLenNumber));

  int acceptedRow = -1;
  int coins = 0;
  engine::Vec2 coinsFrom{};
  bool foundBefore = false;
  bool extraWord = false;
  int specialWord = -1;
  if (!tooShort) {
    const std::vector<std::string>& words = inPlay.levelRecord.words;
    const std::size_t rows = std::min({words.size(), inPlay.wordCompleted.size(), answerGrid.allWordLines.size()});
    for (std::size_t i = 0; i < rows; ++i) {
      if (w != FoldAlef(words[i]) || !answerGrid.allWordLines[i]) continue;
      if (!inPlay.wordCompleted[i]) {
        WordLineScript& line = *answerGrid.allWordLines[i];
        line.WriteLine();
        coins = line.coinsStarsNumber;
        if (coins > 0 && !line.totalWords.empty()) coinsFrom = line.totalWords.front()->gameObject().WorldPosition();
        inPlay.wordCompleted[i] = true;
        wrong_counter = -1;
        ++answerGrid.wordCounterCompleted;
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
      if (wordBook.CheckingHiddenWords(w)) {
        if (wordBook.GetUsingHiddenWords(w)) {
          AlarmMessage(ScreenText::Of("این کلمه قبلا پیدا شده!"));
        } else if (w.find(kMaddaAlef) == std::string::npos) {
          extraWord = true;
        }
        wrong_counter = -1;
      } else if (n >= 2) {
        StartCoroutine(giftLetters.WrongWordCounter());
      }
    }
  }

  // A challenge ends on its target or its clock, never as a solved level.
  if (!GameCenter::challengeTimer) StartCoroutine(CheckingCompletedLevel());

  if (specialWord >= 0) {
    StartCoroutine(SpecialWordUpdate(specialWord));
  } else if (acceptedRow >= 0 && GameCenter::challengeTimer) {
    soundBoard.PlaySounds(soundBoard.GetAudioSource(), soundBoard.guessSelectAudio, false);
    if (mainAnswerChallengeHelpPanel) mainAnswerChallengeHelpPanel->gameObject().SetActive(false);
    AddPoints(acceptedRow);
  } else if (extraWord) {
    // The word and its count in the book land together.
    GameCenter::InOneTransaction([&] {
      wordBook.SaveHiddenWords();
      wordBook.HiddenWordsUpdate(w, 0);
    });
  } else if (acceptedRow >= 0) {
    soundBoard.PlaySounds(soundBoard.GetAudioSource(),
                          letterCircle.completedLevelNow ? soundBoard.skillSelectAudio : soundBoard.guessSelectAudio,
                          false);
    // The row, its coins and the mark that they were paid land together: a stop between them would
    // pay the row again when it is found again.
    GameCenter::InOneTransaction([&] {
      if (coins > 0 && !inPlay.previousLevels) {
        StartCoroutine(
            this->coins.AddCoins(coins, coinsFrom + engine::Vec2{4.5f * Coins::worldUnit, 0}, {1, 1}, false));
        GameCenter::SaveGame("fcx", inPlay.fakeLevel);
      }
      SaveNornmalWordsFinding(acceptedRow);
    });
  } else if (n >= 2) {
    soundBoard.PlaySounds(soundBoard.GetAudioSource(), soundBoard.faliedSelectAudio, false);
    // The letters' own nudge is too small to tell a wrong word from a lifted finger.
    if (engine::Animator* shake =
            letterCircle.circleWordParent ? letterCircle.circleWordParent->GetComponent<engine::Animator>() : nullptr)
      shake->Play("WrongWord");
  }
}

int GameManager::FindSpecialWord(const std::string& w) {
  const std::vector<std::string>& specials = inPlay.levelRecord.hiddenWord;
  for (std::size_t j = 0; j < specials.size() && j < hiddenWordCompleted.size(); ++j) {
    if (w != FoldAlef(specials[j])) continue;
    if (!hiddenWordCompleted[j]) {
      hiddenWordCompleted[j] = true;
      letterCircle.mainWriteText = specials[j];
      return static_cast<int>(j);
    }
    AlarmMessage(ScreenText::Of("این کلمه ویژه یکبار وارد شده!"));
  }
  return -1;
}

void GameManager::AlarmMessage(const std::string& text) {
  if (!alreadyWordAlarm) return;
  engine::GameObject& bubble = alreadyWordAlarm->gameObject();
  // Off and on again, so that the show animation starts over for a second message.
  bubble.SetActive(false);
  bubble.SetActive(true);
  if (auto* animator = bubble.GetComponent<engine::Animator>()) animator->Play("Show");
  alreadyWordAlarm->SetText(text);
  CancelInvoke(alarmHide);
  alarmHide = Invoke([&bubble] { bubble.SetActive(false); }, kAlarmSeconds);
}

void GameManager::SaveNornmalWordsFinding(int id) {
  // The ordinary level's found rows are not the challenge's.
  if (GameCenter::challengeTimer) return;
  answerGrid.normalWordAdd.push_back(id);
  const std::string record = ContentJson::ToJson(HiddenWord{answerGrid.normalWordAdd});
  GameCenter::SaveGame(AnswerGrid::FoundRowsKey(inPlay.fakeLevel), record);
  // Only the level being played keeps its found rows.
  int p = GameCenter::LoadGame("fnwp", 0);
  if (p != inPlay.fakeLevel) {
    GameCenter::DeleteKey(AnswerGrid::FoundRowsKey(p));
    p = inPlay.fakeLevel;
  }
  GameCenter::SaveGame("fnwp", p);
}

void GameManager::SaveNormalWords(int id) { SaveNornmalWordsFinding(id); }
