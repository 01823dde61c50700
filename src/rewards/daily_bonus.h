#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "audio/game_sounds.h"
#include "platform/engine/component.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine
class Coins;
class ItemScript;
class PrizeWheelScript;
class SoundBoard;

// The screen's daily bonus (the chest panel of app/rewards/daily_bonus_view.cpp or the wheel of
// app/rewards/prize_wheel_view.cpp), the chapter-complete chest and the update reward. It pays through
// the screen's coins, plays on its sound board, runs its routines on the screen's component and
// reads the level in play and holds the screen's input locks through what the screen gives it.
class DailyBonus {
 public:
  // What the bonus needs of the screen that holds it.
  struct Screen {
    // The saved progress's last chapter, and the running level number of the screen.
    std::function<int()> lastChapter;
    std::function<int()> fakeLevel;
    // The chapter of the level in play, and whether that level is a replay.
    std::function<int()> chapterNumber;
    std::function<bool()> previousLevels;
    // A tutorial is on screen.
    std::function<bool()> tutorialOpen;
    // The screen's locks: its windows may close, and a panel covers the board.
    bool& lockedWindows;
    bool& openHiddenBookPanel;
  };

  DailyBonus(engine::Component& host, Coins& coins, SoundBoard& soundBoard, Screen screen);

  // The chest panel: eventHidden are its chests, orginalUI carries its sound source, eventShow item 0
  // is the coin shown on the opened chest, item 1 the prompt hidden once a chest is tapped, and
  // warningUI (shown then) holds the panel's way out and the extra chance.
  ItemScript* dailyBonusPanel = nullptr;
  engine::ClipRef pointRewardAudio = GameSounds::CoinAdd();
  // The open bonus is an extra chance: it does not count as the day's bonus.
  bool fastChance = false;
  bool openDailyBonus = false;
  // A chest of the shown panel is taken: the others pay nothing until the panel opens again.
  bool chestOpening = false;
  // The chapter-complete panel's chest (built by app/level/completed_panel_view.cpp), the open chest
  // that takes its place and the amount it paid.
  engine::GameObject* chapterChest = nullptr;
  engine::GameObject* mainChestOpen = nullptr;
  engine::Label* chapterCompletedReward = nullptr;
  // The scene's daily bonus is the wheel instead of the panel.
  bool prizeWheel = false;
  PrizeWheelScript* dailyPrizeWheel = nullptr;

  engine::Routine DailyBonusStartup();
  // The day's bonus opens now: the server date is known, the player is past the first levels and
  // the saved next moment ("dtr") has come, or an extra chance is open.
  bool DailyBonusDue() const;
  // A saved next moment that does not read back (an older build wrote the year 10000) becomes a server
  // day from now, so the bonus comes back then instead of never.
  void RepairBonusMoment();
  engine::Routine DailyBonusUpdate(engine::GameObject& mainChest);
  // Shows the wheel ready to spin; a day's bonus spin saves the day's mark with its coins.
  void OpenPrizeWheel(bool dayBonus);
  // Marks the day's bonus as taken (not for an extra chance).
  void DailyBonusCompleted();
  void DailyBonusClose();
  // Opens the panel again for a watched video.
  engine::Routine FastNewChance();
  // The chapter just completed has not paid its chest yet (a replay pays none).
  bool ChapterChestDue() const;
  // The chapter-complete panel as it opens: the closed chest while it is due.
  void ShowChapterChest();
  engine::Routine OpenRandomChest(engine::GameObject& mainChest);
  // The wheel's second spin, for a watched video.
  engine::Routine SpinnerRestart();
  static int addRandomCoins();
  static int GetRandomCoins();
  void RewardForUpdate();
  // A saved date; one that does not read is the earliest date.
  static std::chrono::sys_seconds StringToDateTime(const std::string& lastTime);
  static std::string AppVersion();
  // The screen's component the bonus runs on: the wheel's second spin starts there.
  engine::Component& host() const { return host_; }

 private:
  // A chest rattles in place while it opens, and is back in its place before it is hidden.
  void ShakeChest(engine::GameObject& chest, float seconds);

  engine::Component& host_;
  Coins& coins_;
  SoundBoard& soundBoard_;
  Screen screen_;
};
