#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/game_sounds.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/component.h"

namespace engine {
class GameObject;
}
class AnswerGrid;
class Coins;
class ItemScript;
class LetterCircle;
class SoundBoard;
struct LevelInPlay;

// The hints of the level in play: a letter of the grid revealed for coins, the hint history saved per
// level and the free-hint video offer. It needs the screen's component to run its routines on, the
// level in play, its grid and circle, the sounds, the coins and the word check's streak; what the
// classes above it do with a hint (the completion's check, the word check's save of a found row and its
// bubble, the challenge's points, the gift letters, the level-complete video) comes as hooks.
class Hints {
 public:
  // wrongWordsInARow is the word check's streak of wrong words.
  Hints(engine::Component& host, LevelInPlay& inPlay, AnswerGrid& answerGrid, LetterCircle& letterCircle,
        SoundBoard& soundBoard, Coins& coins, const int& wrongWordsInARow);

  // A rewarded video was offered; cleared when the player declines it.
  static inline bool adsOnShop = false;
  // The row of every hint letter of this level, in the order given.
  std::vector<int> guessWordList;
  ItemScript* hintOffer = nullptr;  // its main text shows the hint price
  engine::GameObject* freeHintsButton = nullptr;
  engine::ClipRef lessCoinsAudio = GameSounds::CoinsSpent();

  // Tells the player, in the word alarm's bubble, why no hint came.
  std::function<void(const std::string&)> alarmMessage;
  // A row just found may have solved the level: the completion checks.
  std::function<void()> checkCompletedLevel;
  // Saves a found row with the level's found rows.
  std::function<void(int)> saveFoundRow;
  // A hint in a challenge, at this row, that found it or not: the challenge scores it.
  std::function<void(int, bool)> challengeHint;
  // Shows the level's gift letters again once the grid is built.
  std::function<void()> showGiftLetters;
  // The running level of the progress record.
  std::function<int()> runningLevel;
  // The level-complete video offer is prepared with the free-hint button.
  std::function<void()> setupCompletedLevelVideo;

  int hintCoins() const;
  void DisplayAWord();
  void SendHint(bool lowCoins);
  // A revealed letter that leaves nothing of its row hidden finds the row; true when it did.
  bool FindRevealedRow(int row);
  // The saved key of a level's hint history.
  static std::string GuessWordsKey(int chapter, int level);
  void SaveGuessWord(int row);
  void LoadGuessWord();
  // The rows of a saved hint history; items that are no number are left out. None when the text is
  // not a history at all.
  static std::optional<std::vector<int>> SavedGuessRows(std::string_view text);
  // The grid builder's last step: gives every cell its place and shows this level's hint letters again.
  void DisplayGuessWords();
  void SetupFreeHint();
  void FreeHints();
  engine::Routine FreeHintRewarding();
  engine::Routine FreeHintAuto();

 private:
  engine::Component& host_;
  LevelInPlay& inPlay_;
  AnswerGrid& answerGrid_;
  LetterCircle& letterCircle_;
  SoundBoard& soundBoard_;
  Coins& coins_;
  const int& wrongWordsInARow_;
};
