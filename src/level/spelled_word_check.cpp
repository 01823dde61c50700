/*
 * Sorts the word spelled on the circle into one outcome and carries out its effects. WordCheck
 * works in two passes: the first compares the word with the rows, then with a challenge's special
 * words or the word book, and notes the result in local variables; the second plays sounds, pays
 * and saves by that result. Between them an ordinary level starts the completion check, when a
 * found row is already marked and counted. SetupWordCheck has to run before the circle can reach
 * WordCheck through its callback.
 */
#include <algorithm>
#include <string>

#include <spdlog/spdlog.h>

#include "assist/gift_letters.h"
#include "assist/word_book.h"
#include "audio/sound_board.h"
#include "board/answer_grid.h"
#include "board/letter_circle.h"
#include "board/level_in_play.h"
#include "board/word_line_script.h"
#include "board/word_write_text.h"
#include "challenge/challenge_play.h"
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
  // The search resumes at the replaced letter, which no longer matches, so the loop moves on and
  // ends: آب becomes اب.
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

// The found flags are held by reference to the vector itself, so the sizes and values that the
// start-up assigns for a new level are seen here.
SpelledWordCheck::SpelledWordCheck(engine::Component& host, LevelInPlay& inPlay, AnswerGrid& answerGrid,
                                   LetterCircle& letterCircle, SoundBoard& soundBoard, Coins& coins,
                                   WordBook& wordBook, GiftLetters& giftLetters, ChallengePlay& challengePlay,
                                   Completion& completion, std::vector<bool>& hiddenWordCompleted)
    : host_(host),
      inPlay_(inPlay),
      answerGrid_(answerGrid),
      letterCircle_(letterCircle),
      soundBoard_(soundBoard),
      coins_(coins),
      wordBook_(wordBook),
      giftLetters_(giftLetters),
      challengePlay_(challengePlay),
      completion_(completion),
      hiddenWordCompleted_(hiddenWordCompleted) {}

// The callback holds this object's address, so the object must live as long as the circle may call
// it.
void SpelledWordCheck::SetupWordCheck() {
  letterCircle_.checkSpelledWord = [this] { WordCheck(); };
}

void SpelledWordCheck::WordCheck() {
  std::string w = letterCircle_.mainWriteText;
  std::erase(w, ' ');
  // Counted in code points, not bytes: three Persian letters take six bytes, and w.size() would
  // let them past a minimum of 5.
  const int n = static_cast<int>(engine::utf8::Length(w));
  // A single letter draws no message; with a minimum of 3 only two-letter words are told they are
  // too short.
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
    // The three lists are indexed together, so the shortest one bounds the loop.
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
      // No break here: if the level lists the same word twice, the loop goes on and can still fill
      // the second row.
      AlarmMessage(ScreenText::Of("این کلمه یکبار وارد شده!"));
      wrong_counter = -1;
      foundBefore = true;
    }
    // Special words and the book are tried only when no row matched, found or not, so a row's word
    // never counts as an extra one.
    if (acceptedRow < 0 && !foundBefore && GameCenter::challengeTimer) {
      specialWord = FindSpecialWord(w);
    } else if (acceptedRow < 0 && !foundBefore) {
      if (wordBook_.CheckingHiddenWords(w)) {
        if (wordBook_.GetUsingHiddenWords(w)) {
          AlarmMessage(ScreenText::Of("این کلمه قبلا پیدا شده!"));
        } else if (w.find(kMaddaAlef) == std::string::npos) {
          extraWord = true;
        }
        // A word the book knows ends the run of wrong words even when it was found before.
        wrong_counter = -1;
      } else if (n >= 2) {
        host_.StartCoroutine(giftLetters_.WrongWordCounter());
      }
    }
  }

  // A challenge ends on its target or its clock, never as a solved level.
  if (!GameCenter::challengeTimer) host_.StartCoroutine(completion_.CheckingCompletedLevel());

  if (specialWord >= 0) {
    host_.StartCoroutine(challengePlay_.SpecialWordUpdate(specialWord));
  } else if (acceptedRow >= 0 && GameCenter::challengeTimer) {
    soundBoard_.PlaySounds(soundBoard_.GetAudioSource(), soundBoard_.guessSelectAudio, false);
    if (challengePlay_.mainAnswerChallengeHelpPanel)
      challengePlay_.mainAnswerChallengeHelpPanel->gameObject().SetActive(false);
    // A challenge row earns points only; its coins are not paid and the row is not saved.
    challengePlay_.AddPoints(acceptedRow);
  } else if (extraWord) {
    // The word and its count in the book land together.
    GameCenter::InOneTransaction([&] {
      wordBook_.SaveHiddenWords();
      wordBook_.HiddenWordsUpdate(w, 0);
    });
  } else if (acceptedRow >= 0) {
    soundBoard_.PlaySounds(soundBoard_.GetAudioSource(),
                           letterCircle_.completedLevelNow ? soundBoard_.skillSelectAudio : soundBoard_.guessSelectAudio,
                           false);
    // The row, its coins and the mark that they were paid land together: a stop between them would
    // pay the row again when it is found again.
    GameCenter::InOneTransaction([&] {
      // A replayed earlier level still saves its row below but pays no coins.
      if (coins > 0 && !inPlay_.previousLevels) {
        host_.StartCoroutine(
            coins_.AddCoins(coins, coinsFrom + engine::Vec2{4.5f * Coins::worldUnit, 0}, {1, 1}, false));
        GameCenter::SaveGame("fcx", inPlay_.fakeLevel);
      }
      SaveNornmalWordsFinding(acceptedRow);
    });
  } else if (n >= 2) {
    // Too short words and repeated ones end here as well, after their alarm message, since they
    // set no row, special or extra word. A single letter stays silent.
    soundBoard_.PlaySounds(soundBoard_.GetAudioSource(), soundBoard_.faliedSelectAudio, false);
    // The letters' own nudge is too small to tell a wrong word from a lifted finger.
    engine::GameObject* circle = letterCircle_.circleWordParent;
    if (engine::Animator* shake = circle ? circle->GetComponent<engine::Animator>() : nullptr) shake->Play("WrongWord");
  }
}

int SpelledWordCheck::FindSpecialWord(const std::string& w) {
  const std::vector<std::string>& specials = inPlay_.levelRecord.hiddenWord;
  for (std::size_t j = 0; j < specials.size() && j < hiddenWordCompleted_.size(); ++j) {
    if (w != FoldAlef(specials[j])) continue;
    if (!hiddenWordCompleted_[j]) {
      // Marked before returning, so the same entry gives its index once; a later try gets the
      // alarm and -1.
      hiddenWordCompleted_[j] = true;
      // Puts back the content's own spelling, since the match was made on the folded one and a
      // madda would otherwise be lost from the circle's text.
      letterCircle_.mainWriteText = specials[j];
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
  // The earlier message's timer must go first: with messages at 0 and 1 second, it would close the
  // second one at 1.5, after half a second instead of its full time.
  host_.CancelInvoke(alarmHide);
  alarmHide = host_.Invoke([&bubble] { bubble.SetActive(false); }, kAlarmSeconds);
}

void SpelledWordCheck::SaveNornmalWordsFinding(int id) {
  // The ordinary level's found rows are not the challenge's.
  if (GameCenter::challengeTimer) return;
  answerGrid_.normalWordAdd.push_back(id);
  // The whole list is written each time, not just the new row, so normalWordAdd must already hold
  // the rows found earlier or they drop out of the save.
  const std::string record = ContentJson::ToJson(HiddenWord{answerGrid_.normalWordAdd});
  GameCenter::SaveGame(AnswerGrid::FoundRowsKey(inPlay_.fakeLevel), record);
  // Only the level being played keeps its found rows.
  int p = GameCenter::LoadGame("fnwp", 0);
  // If the pointer says 11 and level 12 is played, the rows of 11 are deleted and the pointer
  // becomes 12. When both are equal nothing is deleted, or the record just written would be lost.
  if (p != inPlay_.fakeLevel) {
    GameCenter::DeleteKey(AnswerGrid::FoundRowsKey(p));
    p = inPlay_.fakeLevel;
  }
  GameCenter::SaveGame("fnwp", p);
}

// Opens no transaction of its own, unlike the path through WordCheck, so a caller that needs other
// saves to land with this one must wrap them together.
void SpelledWordCheck::SaveNormalWords(int id) { SaveNornmalWordsFinding(id); }
