#pragma once

#include <functional>

#include "audio/game_sounds.h"
#include "core/store.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/component.h"

class ChallengeRecords;
class Coins;
class DailyBonus;
class ItemScript;
class SoundBoard;
class BonusWordRows;
struct LevelInPlay;

// The daily challenge's way in: the menu's challenge button and panel with the day's record and its
// special-word rows, the first-time tutorial, and the paid, free and video entries of the menu and of
// the result panel. It needs the level in play, the records, the coins, the sound settings, the rows,
// the daily bonus (which holds the menu while it is open), the screen's component to run its routines
// on, and the screen's state and screen changes through the Screen hooks.
class ChallengeMenu {
 public:
  // What the menu needs of the screen it is on.
  struct Screen {
    std::function<bool()> onMenu;
    // A screen change is under way.
    std::function<bool()> screenChanging;
    // The chapter list opens as the menu comes up.
    std::function<bool()> chaptersDue;
    // The player's progress record.
    std::function<store()> progress;
    // Holds every window of the screen while set.
    std::function<void(bool)> lockWindows;
    // A panel covers the screen: the back key closes it first.
    std::function<void(bool)> panelOpen;
    // Blocks the screen's input until it changes.
    std::function<void()> blockInput;
    // To the level screen: from the menu at once, from the level screen as a routine.
    std::function<void()> nextPage;
    std::function<engine::Routine(bool fromMenu)> nextPageRoutine;
    // Back to the menu.
    std::function<void()> previousPage;
  };

  ChallengeMenu(engine::Component& host, const LevelInPlay& inPlay, ChallengeRecords& records, Coins& coins,
                SoundBoard& sounds, BonusWordRows& rows, const DailyBonus& dailyBonus, Screen screen);

  static constexpr int kChallengeFee = 30;
  static constexpr int kChallengeDayText = 3;  // the panel's extra text of the day's number
  // The menu's challenge button: buttonItem its press, eventHidden item 0 marks a new day's challenge,
  // eventShow item 0 one not won yet.
  ItemScript* challengeButton = nullptr;
  // The panel: textUI the day's points and target, mainTextUI the fee, mainTextV2UI the balance,
  // buttonItem2 the paid entry, extraButtonItem item 0 the free one, orginalUI the video entry,
  // warningUI the day not played yet, progressSliderUI the percent reached; for milestone i (0 to 2)
  // eventShow item i is open, eventHidden item i reached and extraTextUI item i its coins;
  // extraTextUI item kChallengeDayText the day's number; eventHidden item 5 the note of a day not played, item 6 the
  // tutorial hand on the entry. Its special-word rows are BonusWordRows.
  ItemScript* dailyChallenge_menu = nullptr;
  // The fee just taken, shown by the coins; its text is the amount.
  ItemScript* lessCoinsAlarm = nullptr;
  // The tutorial's panel; its eventHidden item 0 points at the challenge button.
  ItemScript* challengeTutorial = nullptr;
  // The panel's special-word rows are built once a menu visit.
  bool sp_lastopen = false;
  // The menu has made the day's record ready: only then do the panel and its entries open.
  bool challengeDayReady = false;
  engine::ClipRef reduceCoinsAudio = GameSounds::CoinsSpent();

  engine::Routine Menu_SetupDailyChallenge();
  void Menu_OpenDailyChallenge();
  void Menu_StartDailyChallenge();
  void StartChallengeFast();
  void StartChallengeTutorial();
  engine::Routine GoToChallengeTutorial();
  void GoToChallengeMenu();
  // The video entry: offers a video, and a watched one enters the challenge free.
  void FreeReplayChallenge();
  engine::Routine VideoReplayChallenge();
  enum class ChallengeEntry { Paid, Free, Video };
  void EnterChallenge(ChallengeEntry entry);
  void ChallengeSpecialRows();

 private:
  // The button is shown at once but takes a press only once the day's record is ready.
  void SetChallengeDayReady(bool ready);
  // A start-up window holds the menu: the day's bonus is being decided or is on screen.
  bool BonusHoldsTheMenu() const;

  engine::Component& host_;
  const LevelInPlay& inPlay_;
  ChallengeRecords& records_;
  Coins& coins_;
  SoundBoard& sounds_;
  BonusWordRows& rows_;
  // Its open bonus or its panel on screen holds the menu.
  const DailyBonus& dailyBonus_;
  Screen screen_;
};
