#pragma once

#include <functional>
#include <string>

#include "audio/game_sounds.h"
#include "core/osapp.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/component.h"

class Coins;
class ItemScript;
class LetterCircle;
class SoundBoard;
struct LevelInPlay;

// The word book: the extra words a player finds beyond the grid fly into it, and every few of them
// a reward waits to be collected. It needs the screen's component to run its routines on, the level
// in play, the circle (a word flies from its bubble), the sounds and the coins; the back key's note of
// the opened book comes as a hook.
class WordBook {
 public:
  WordBook(engine::Component& host, LevelInPlay& inPlay, LetterCircle& letterCircle, SoundBoard& soundBoard,
           Coins& coins);

  // A book reward is being collected.
  static inline bool openCollect = false;
  ItemScript* hiddenWordsUI = nullptr;     // the book button
  ItemScript* hiddenWordsPanel = nullptr;  // the opened book
  engine::ClipRef hiddenBookAudio = GameSounds::WordFlies();
  engine::ClipRef addToBookAudio = GameSounds::IntoBook();
  engine::ClipRef fullHideenWordsAudio = GameSounds::BookFull();
  engine::ClipRef openBookAudio = GameSounds::PageTurn();

  // The book was opened (true) or closed, for the back key.
  std::function<void(bool)> bookOpened;

  bool CheckingHiddenWords(const std::string& word);
  bool GetUsingHiddenWords(const std::string& word);
  void SaveHiddenWords();
  void HiddenWordsUpdate(const std::string& word, int wordID);
  engine::Routine HiddenWordsFlight(std::string word, bool rewardReady);
  static osapp::Vector2 hiddenWordLevel();
  static void hiddenWordLevel(const osapp::Vector2& record);
  // Counts one accepted word; true when a book reward now waits.
  bool AddHideenWords();
  static osapp::Upgrade GetUpgradeID(int n);
  engine::Routine HiddenWordUpdate(bool addCoins);
  void CollectRewardUpdate(bool rew);
  engine::Routine CollectReward(bool byShare);
  // What the next collection pays.
  static int GetCollectReward();
  // What the opened book announces for a book level.
  static int GetCollectReward(int levelID);
  static int GetShareCollectReward(int coins);
  void OpenHiddenWords(bool openBook);
  void OpenHiddenWords();

 private:
  engine::Component& host_;
  LevelInPlay& inPlay_;
  LetterCircle& letterCircle_;
  SoundBoard& soundBoard_;
  Coins& coins_;
};
