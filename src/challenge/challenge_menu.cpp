/*
 * Prepares the day's challenge on the menu, fills its panel, and takes the player into it for
 * coins, free or after a video. Menu_SetupDailyChallenge must settle the day's record first: until
 * it sets challengeDayReady, the panel stays shut and an entry from the menu is refused. The paid,
 * free and video ways in meet in EnterChallenge, which charges, counts and changes the screen. The
 * tutorial runs alongside as a step number in ChallengeRecords, which being static outlives a
 * change of screen.
 */
#include "challenge/challenge_menu.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "audio/sound_board.h"
#include "board/level_in_play.h"
#include "challenge/bonus_word_rows.h"
#include "challenge/challenge_records.h"
#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "framework/panel_turns.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/routine.h"
#include "platform/engine/slider.h"
#include "rewards/coins.h"
#include "rewards/daily_bonus.h"
#include "startup/remote_settings.h"
#include "startup/services.h"

namespace {

constexpr int kMilestones = 3;
// Places in the panel's eventHidden list, after the milestones' places 0 to 2.
constexpr int kNotPlayedNote = 5;
constexpr int kTutorialHand = 6;


// Compares with a tolerance: a squared distance under 1e-10 means less than 0.00001 apart, so
// pairs of whole numbers match only when equal.
bool SameChallenge(engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 d = a - b;
  return d.x * d.x + d.y * d.y < 1e-10f;
}

void OneButtonDialog(std::string id, std::string text) {
  auto dialog = std::make_shared<DialogBox>();
  dialog->EventId = std::move(id);
  dialog->Title = ScreenText::Of("چالش روزانه");
  dialog->Text = std::move(text);
  dialog->Cancel = false;
  MessageScript::Open(dialog);
}

}  // namespace

ChallengeMenu::ChallengeMenu(engine::Component& host, const LevelInPlay& inPlay, ChallengeRecords& records,
                             Coins& coins, SoundBoard& sounds, BonusWordRows& rows, const DailyBonus& dailyBonus,
                             Screen screen)
    : host_(host),
      inPlay_(inPlay),
      records_(records),
      coins_(coins),
      sounds_(sounds),
      rows_(rows),
      dailyBonus_(dailyBonus),
      screen_(std::move(screen)) {}

// Any one of three things holds the menu: no server time yet, a bonus due to open, or its panel
// still active.
bool ChallengeMenu::BonusHoldsTheMenu() const {
  return !GameServer::Services::startupServerTime || dailyBonus_.openDailyBonus ||
         (dailyBonus_.dailyBonusPanel && dailyBonus_.dailyBonusPanel->gameObject().activeSelf());
}

// The flag is kept apart from the button's look because Menu_OpenDailyChallenge and EnterChallenge
// test it themselves, however they are called.
void ChallengeMenu::SetChallengeDayReady(bool ready) {
  challengeDayReady = ready;
  if (challengeButton && challengeButton->buttonItem) challengeButton->buttonItem->interactable = ready;
}

// Settles the day in a fixed order: show or hide the button, wait out the daily bonus, load the
// record and replace it if it is not today's, then mark the day ready. Only after that may the
// tutorial start or the panel open by itself.
engine::Routine ChallengeMenu::Menu_SetupDailyChallenge() {
  ChallengeRecords::reset_challenge = 1.65f;
  const store progress = screen_.progress();
  // The non-Persian mode saves no challenge records.
  const bool opened = GameCenter::other_language && (progress.allLv > 32 || progress.lastCh > 6);
  // Either measure is enough, and both limits are exclusive: allLv 33 or lastCh 7 opens the
  // challenge, 32 with 6 does not.
  if (challengeButton) challengeButton->gameObject().SetActive(opened);
  SetChallengeDayReady(false);
  if (!opened || !challengeButton) co_return;

  // The bonus leaves the lock set when it is done, so the wait is for the bonus itself.
  while (BonusHoldsTheMenu()) co_await engine::NextFrame{};
  screen_.lockWindows(true);
  co_await engine::WaitSeconds{0.6f};

  // Without a saved name, and with no tutorial under way, step 2 is set: the one at which
  // GoToChallengeTutorial opens its panel.
  if (GameCenter::LoadGame("cht_name", std::string_view("")).empty() && ChallengeRecords::cht_taturial_step <= 0)
    ChallengeRecords::cht_taturial_step = 2;
  records_.LoadChallengeData();
  engine::GameObject* newMark = engine::ItemAt(challengeButton->eventHidden, 0);
  // A record dated after today was made on a clock that ran ahead: kept, it would hold its day until
  // the clock caught up.
  const int today = ChallengeRecords::CalendarDay(static_cast<std::int64_t>(GameCenter::TrustedNowSeconds()));
  // Every test must hold for the saved record to stay. With today as day 11, a record of day 12
  // fails at once, while one of day 11 must still match the current level and have valid chapter
  // and level numbers.
  const bool stillToday = !records_.challengeStore.GetCloseChallenge() && records_.cht_getCurrentStoreDay() <= today &&
                          SameChallenge(records_.challengeStore.mst.id, records_.cht_getCurrentLevel()) &&
                          inPlay_.chapterNumber >= 1 && inPlay_.levelNumber >= 1;
  if (!stillToday) {
    records_.challengeStore = chstore::Created();
    const engine::Vec2 level = records_.cht_getCurrentLevel();
    records_.challengeStore.SetLevels(static_cast<int>(level.x), static_cast<int>(level.y));
    // Saved and then loaded again, so that a new day and a kept one both go on from what
    // LoadChallengeData read.
    records_.SaveChallengeData();
    records_.LoadChallengeData();
    engine::SetActive(newMark, true);
    GameCenter::SaveGame("nday", 0);
    GameCenter::new_chtag.NewDay();
    GameCenter::SaveChallengeTags();
    spdlog::info("[Challenge] day {}: file {} level {}", records_.cht_getCurrentStoreDay(), level.x, level.y);
  }
  SetChallengeDayReady(true);
  const chstore_m& day = records_.challengeStore.mst;
  if (day.max_points <= 0) engine::SetActive(newMark, true);
  // The mark stays until the points reach the maximum: 30 of 40 shows it, 40 of 40 hides it. A day
  // not played is 0 of 0, where the first test fails and the second shows it.
  engine::SetActive(engine::ItemAt(challengeButton->eventShow, 0), day.points < day.max_points || day.max_points <= 0);
  // The tutorial waits for the day's record: its first step is known only now.
  if (ChallengeRecords::cht_taturial_step > 0) host_.StartCoroutine(GoToChallengeTutorial());

  if (RemoteSettings::displayChallengeStartup && !screen_.chaptersDue()) {
    co_await engine::WaitSeconds{0.1f};
    // Cleared on use, so one request opens the panel once. A running tutorial uses the request up
    // without opening it.
    RemoteSettings::displayChallengeStartup = false;
    if (ChallengeRecords::cht_taturial_step <= 0) Menu_OpenDailyChallenge();
  } else {
    screen_.lockWindows(false);
  }
}

void ChallengeMenu::Menu_OpenDailyChallenge() {
  if (!dailyChallenge_menu) return;
  if (!challengeDayReady) {
    spdlog::info("[Challenge] the day's record is not ready yet: the panel stays closed");
    return;
  }
  // The whole panel is filled anew from the day's record at each opening; only the special-word
  // rows are kept between openings.
  ItemScript& panel = *dailyChallenge_menu;
  if (challengeTutorial) engine::SetActive(engine::ItemAt(challengeTutorial->eventHidden, 0), false);
  screen_.panelOpen(true);
  panel.gameObject().SetActive(true);

  const chstore_m& day = records_.challengeStore.mst;
  engine::SetActive(panel.warningUI, day.max_points < 1);
  panel.SetText(std::to_string(day.points) + "/" + std::to_string(day.max_points));
  // The coin beside it says it is a price: a leading minus draws on both sides of the number.
  panel.SetMainText(std::to_string(kChallengeFee));
  panel.SetMainText2(std::to_string(GameCenter::w_coins()));
  panel.SetExtraText(kChallengeDayText, ScreenText::Format("روز {}", records_.cht_getCurrentStoreDay()));

  engine::Button* freeEntry = panel.extraButtonItem.empty() ? nullptr : panel.extraButtonItem[0];
  // The paid and the free button exclude each other by the same setting.
  engine::SetActive(panel.buttonItem2, !RemoteSettings::free_replay);
  engine::SetActive(freeEntry, RemoteSettings::free_replay);
  // The video buys a free entry: offered only where one is paid for and a video can play.
  engine::SetActive(panel.orginalUI, !RemoteSettings::free_replay && GameCenter::VideoFullAccess());

  const bool played = day.max_points >= 1;
  engine::SetActive(panel.progressSliderUI, played);
  engine::SetActive(engine::ItemAt(panel.eventHidden, kNotPlayedNote), !played);
  const int percent = ChallengeRecords::ChallengePercent(day.points, day.max_points);
  if (panel.progressSliderUI) panel.progressSliderUI->SetValue(static_cast<float>(percent));
  const scvalve reached = ChallengeRecords::GetPointsScore(percent);
  // Milestone i is reached when reached.id is at least i: an id of 1 marks 0 and 1 as reached and
  // leaves 2 open. GetPointsCoin counts from 1, hence i + 1.
  for (int i = 0; i < kMilestones; ++i) {
    engine::SetActive(engine::ItemAt(panel.eventShow, i), reached.id < i);
    engine::SetActive(engine::ItemAt(panel.eventHidden, i), reached.id >= i);
    panel.SetExtraText(i, "+" + std::to_string(ChallengeRecords::GetPointsCoin(i + 1)));
  }

  // The rows are built at the first opening and reused while this flag stays set.
  if (!sp_lastopen) {
    sp_lastopen = true;
    ChallengeSpecialRows();
  }

  // From step 3 the opened panel moves to step 4, where the hand shows and
  // Menu_StartDailyChallenge explains the price instead of entering.
  if (ChallengeRecords::cht_taturial_step == 3) {
    ChallengeRecords::cht_taturial_step = 4;
    engine::SetActive(engine::ItemAt(panel.eventHidden, kTutorialHand), true);
  }
}

void ChallengeMenu::ChallengeSpecialRows() {
  if (!rows_.CanBuild()) return;
  const std::optional<chapterM> file = GameCenter::LoadChallengeChapter(inPlay_.chapterNumber);
  if (!file || inPlay_.levelNumber < 1 || inPlay_.levelNumber > static_cast<int>(file->levels.size())) return;
  // Level numbers start at 1 and the list at 0, so level 1 reads levels[0]; the check above keeps
  // the index in range. The words are a reference into file, which must live until the rows are
  // built.
  const std::vector<std::string>& words = file->levels[inPlay_.levelNumber - 1].hiddenWord;
  chstore_m& day = records_.challengeStore.mst;
  // The flags are set up only while there are none, so words already found keep theirs.
  if (!words.empty() && day.specials.empty()) records_.challengeStore.SpecialSetup(static_cast<int>(words.size()));

  rows_.BuildSpecialRows(words, day.specials);
}

void ChallengeMenu::Menu_StartDailyChallenge() {
  // The dialog takes the place of the entry, and the step is not moved on here: while it stays 4,
  // each tap on the menu only explains.
  if (screen_.onMenu() && ChallengeRecords::cht_taturial_step == 4) {
    OneButtonDialog("ChallengeStart_Tutorial",
                    ScreenText::Format("برای ورود به چالش روزانه تعداد {} سکه نیاز دارید.", kChallengeFee) +
                        (RemoteSettings::free_replay ? ScreenText::Of("\nچالش امروز رایگان است!") : ""));
    return;
  }
  EnterChallenge(RemoteSettings::free_replay ? ChallengeEntry::Free : ChallengeEntry::Paid);
}

// The common end of the three ways in. The refusals come first, then the charge and the counts,
// then the sound, the timer flag and the change of screen. A refused entry has changed neither
// coins nor counters.
void ChallengeMenu::EnterChallenge(ChallengeEntry entry) {
  // The screen change is claimed before any coin moves: a second tap finds it taken.
  if (screen_.screenChanging()) return;
  // Nothing is charged for a day the menu has not made ready: it would play no day, or an old one.
  if (screen_.onMenu() && !challengeDayReady) return;
  if (screen_.onMenu() && ChallengeRecords::cht_taturial_step == 5 && dailyChallenge_menu)
    engine::SetActive(engine::ItemAt(dailyChallenge_menu->eventHidden, kTutorialHand), false);
  chtag& tag = GameCenter::new_chtag;
  if (entry == ChallengeEntry::Paid) {
    // A balance equal to the fee is enough; one coin less plays the sound and ends here.
    if (GameCenter::w_coins() < kChallengeFee) {
      sounds_.PlaySounds(sounds_.GetAudioSource(), sounds_.closeButtonSelectAudio, false);
      return;
    }
    // The fee and its counters are saved together, so that a stop in between cannot take the coins
    // without counting the entry.
    GameCenter::InOneTransaction([&] {
      GameCenter::ChangeCoins(-kChallengeFee);
      ++tag.re_coins;
      ++tag.re_today_pay;
      ++tag.re_today;
      GameCenter::SaveChallengeTags();
    });
    coins_.CoinsUpdate();
    if (screen_.onMenu() && dailyChallenge_menu)
      dailyChallenge_menu->SetMainText2(std::to_string(GameCenter::w_coins()));
    if (lessCoinsAlarm) {
      lessCoinsAlarm->SetText(std::to_string(kChallengeFee));
      lessCoinsAlarm->gameObject().SetActive(true);
    }
  } else {
    // The conditional yields the counter itself, not a copy, so the increment lands in the tag:
    // re_today_free for a free entry, re_video for a video. Both also raise re_today.
    ++(entry == ChallengeEntry::Free ? tag.re_today_free : tag.re_video);
    ++tag.re_today;
    GameCenter::SaveChallengeTags();
  }
  sounds_.PlaySounds(sounds_.GetAudioSource(), reduceCoinsAudio, false);
  GameCenter::challengeTimer = true;
  StartChallengeFast();
}

void ChallengeMenu::StartChallengeFast() {
  // The menu turns its page directly; elsewhere the change is a routine, which has to be started
  // on the host to run.
  if (screen_.onMenu())
    screen_.nextPage();
  else
    host_.StartCoroutine(screen_.nextPageRoutine(false));
}

void ChallengeMenu::FreeReplayChallenge() {
  // This only asks; the video itself is played by VideoReplayChallenge.
  OneButtonDialog("Replay_VideoAds_Open", ScreenText::Of("ویدئو تبلیغاتی ببین و چالش روزانه را شروع کن!"));
}

engine::Routine ChallengeMenu::VideoReplayChallenge() {
  // Tested before the video, so that none is watched for an entry that would be refused.
  // EnterChallenge tests again, as the screen may have begun to change meanwhile.
  if (screen_.screenChanging()) co_return;
  // Awaited on a line of its own: inside a condition this compiler's coroutines break.
  const bool watched = co_await GameCenter::PlayRewardedVideo();
  if (watched) EnterChallenge(ChallengeEntry::Video);
}

// On the menu the tutorial goes straight to step 3. Elsewhere it leaves step 1 behind and goes
// back a page; the menu's setup then finds a step above 0 and starts GoToChallengeTutorial, which
// turns 1 into 3 after 1.1 seconds.
void ChallengeMenu::StartChallengeTutorial() {
  if (screen_.onMenu()) {
    ChallengeRecords::cht_taturial_step = 3;
    host_.StartCoroutine(GoToChallengeTutorial());
    return;
  }
  ChallengeRecords::cht_taturial_step = 1;
  screen_.blockInput();
  screen_.previousPage();
}

// Acts on the step it finds: 2 opens the tutorial panel when its turn comes, 3 closes it and shows
// the item that Menu_OpenDailyChallenge hides again. Other steps change nothing, apart from 1,
// which becomes 3 first.
engine::Routine ChallengeMenu::GoToChallengeTutorial() {
  co_await engine::NextFrame{};
  if (ChallengeRecords::cht_taturial_step == 1) {
    co_await engine::WaitSeconds{1.1f};
    ChallengeRecords::cht_taturial_step = 3;
  }
  if (!challengeTutorial) co_return;
  if (ChallengeRecords::cht_taturial_step == 2) {
    // A named local, so that the claim lasts through the wait and the opening and is dropped at
    // the end of this branch.
    const PanelTurns::Claim claim{PanelTurns::Kind::Tutorial};
    co_await engine::WaitUntil([] { return PanelTurns::MayOpen(PanelTurns::Kind::Tutorial); });
    challengeTutorial->gameObject().SetActive(true);
    screen_.panelOpen(true);
    if (screen_.progress().allLv > 32 && GameCenter::LoadGame("tut", 0) == 19) GameCenter::SaveGame("tut", 33);
  } else if (ChallengeRecords::cht_taturial_step == 3) {
    challengeTutorial->gameObject().SetActive(false);
    screen_.panelOpen(false);
    engine::SetActive(engine::ItemAt(challengeTutorial->eventHidden, 0), true);
  }
}

void ChallengeMenu::GoToChallengeMenu() {
  // Set before leaving, because the menu's setup reads it to open the panel without a tap.
  RemoteSettings::displayChallengeStartup = true;
  screen_.previousPage();
}
