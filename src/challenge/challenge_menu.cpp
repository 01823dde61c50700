#include <memory>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "framework/panel_turns.h"
#include "level/game_manager.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/routine.h"
#include "platform/engine/slider.h"
#include "platform/engine/templates.h"
#include "platform/engine/utf8.h"
#include "startup/remote_settings.h"
#include "startup/services.h"

namespace {

constexpr int kMilestones = 3;
constexpr int kNotPlayedNote = 5;
constexpr int kTutorialHand = 6;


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

// A start-up window holds the menu: the day's bonus is being decided or is on screen.
bool BonusHoldsTheMenu(const GameManager& gm) {
  if (!GameServer::Services::startupServerTime || gm.openDailyBonus) return true;
  return gm.dailyBonusPanel && gm.dailyBonusPanel->gameObject().activeSelf();
}

// The button is shown at once but takes a press only once the day's record is ready.
void SetChallengeDayReady(GameManager& gm, bool ready) {
  gm.challengeDayReady = ready;
  if (gm.challengeButton && gm.challengeButton->buttonItem) gm.challengeButton->buttonItem->interactable = ready;
}

}  // namespace

engine::Routine GameManager::Menu_SetupDailyChallenge() {
  reset_challenge = 1.65f;
  const store progress = LoadJsonLevels();
  // The non-Persian mode saves no challenge records.
  const bool opened = GameCenter::other_language && (progress.allLv > 32 || progress.lastCh > 6);
  if (challengeButton) challengeButton->gameObject().SetActive(opened);
  SetChallengeDayReady(*this, false);
  if (!opened || !challengeButton) co_return;

  // The bonus leaves the lock set when it is done, so the wait is for the bonus itself.
  while (BonusHoldsTheMenu(*this)) co_await engine::NextFrame{};
  LockedWindows = true;
  co_await engine::WaitSeconds{0.6f};

  if (GameCenter::LoadGame("cht_name", std::string_view("")).empty() && cht_taturial_step <= 0) cht_taturial_step = 2;
  LoadChallengeData();
  engine::GameObject* newMark = engine::ItemAt(challengeButton->eventHidden, 0);
  // A record dated after today was made on a clock that ran ahead: kept, it would hold its day until
  // the clock caught up.
  const int today = CalendarDay(static_cast<std::int64_t>(GameCenter::TrustedNowSeconds()));
  const bool stillToday = !challengeStore.GetCloseChallenge() && cht_getCurrentStoreDay() <= today &&
                          SameChallenge(challengeStore.mst.id, cht_getCurrentLevel()) && inPlay.chapterNumber >= 1 &&
                          inPlay.levelNumber >= 1;
  if (!stillToday) {
    challengeStore = chstore::Created();
    const engine::Vec2 level = cht_getCurrentLevel();
    challengeStore.SetLevels(static_cast<int>(level.x), static_cast<int>(level.y));
    SaveChallengeData();
    LoadChallengeData();
    engine::SetActive(newMark, true);
    GameCenter::SaveGame("nday", 0);
    GameCenter::new_chtag.NewDay();
    GameCenter::SaveChallengeTags();
    spdlog::info("[Challenge] day {}: file {} level {}", cht_getCurrentStoreDay(), level.x, level.y);
  }
  SetChallengeDayReady(*this, true);
  const chstore_m& day = challengeStore.mst;
  if (day.max_points <= 0) engine::SetActive(newMark, true);
  engine::SetActive(engine::ItemAt(challengeButton->eventShow, 0), day.points < day.max_points || day.max_points <= 0);
  // The tutorial waits for the day's record: its first step is known only now.
  if (cht_taturial_step > 0) StartCoroutine(GoToChallengeTutorial());

  if (RemoteSettings::displayChallengeStartup && !ChapterMenu::displayChapters) {
    co_await engine::WaitSeconds{0.1f};
    RemoteSettings::displayChallengeStartup = false;
    if (cht_taturial_step <= 0) Menu_OpenDailyChallenge();
  } else {
    LockedWindows = false;
  }
}

void GameManager::Menu_OpenDailyChallenge() {
  if (!dailyChallenge_menu) return;
  if (!challengeDayReady) {
    spdlog::info("[Challenge] the day's record is not ready yet: the panel stays closed");
    return;
  }
  ItemScript& panel = *dailyChallenge_menu;
  if (challengeTutorial) engine::SetActive(engine::ItemAt(challengeTutorial->eventHidden, 0), false);
  openHiddenBookPanel = true;
  panel.gameObject().SetActive(true);

  const chstore_m& day = challengeStore.mst;
  engine::SetActive(panel.warningUI, day.max_points < 1);
  panel.SetText(std::to_string(day.points) + "/" + std::to_string(day.max_points));
  // The coin beside it says it is a price: a leading minus draws on both sides of the number.
  panel.SetMainText(std::to_string(kChallengeFee));
  panel.SetMainText2(std::to_string(GameCenter::w_coins()));
  panel.SetExtraText(kChallengeDayText, ScreenText::Format("روز {}", cht_getCurrentStoreDay()));

  engine::Button* freeEntry = panel.extraButtonItem.empty() ? nullptr : panel.extraButtonItem[0];
  engine::SetActive(panel.buttonItem2, !RemoteSettings::free_replay);
  engine::SetActive(freeEntry, RemoteSettings::free_replay);
  // The video buys a free entry: offered only where one is paid for and a video can play.
  engine::SetActive(panel.orginalUI, !RemoteSettings::free_replay && GameCenter::VideoFullAccess());

  const bool played = day.max_points >= 1;
  engine::SetActive(panel.progressSliderUI, played);
  engine::SetActive(engine::ItemAt(panel.eventHidden, kNotPlayedNote), !played);
  const int percent = ChallengePercent(day.points, day.max_points);
  if (panel.progressSliderUI) panel.progressSliderUI->SetValue(static_cast<float>(percent));
  const scvalve reached = GetPointsScore(percent);
  for (int i = 0; i < kMilestones; ++i) {
    engine::SetActive(engine::ItemAt(panel.eventShow, i), reached.id < i);
    engine::SetActive(engine::ItemAt(panel.eventHidden, i), reached.id >= i);
    panel.SetExtraText(i, "+" + std::to_string(GetPointsCoin(i + 1)));
  }

  if (!sp_lastopen) {
    sp_lastopen = true;
    ChallengeSpecialRows();
  }

  if (cht_taturial_step == 3) {
    cht_taturial_step = 4;
    engine::SetActive(engine::ItemAt(panel.eventHidden, kTutorialHand), true);
  }
}

void GameManager::ChallengeSpecialRows() {
  if (!sp_parent || !engine::Templates::Has(sp_rowTemplate) || !engine::Templates::Has(sp_cellTemplate)) return;
  const std::optional<chapterM> file = GameCenter::LoadChallengeChapter(inPlay.chapterNumber);
  if (!file || inPlay.levelNumber < 1 || inPlay.levelNumber > static_cast<int>(file->levels.size())) return;
  const std::vector<std::string>& words = file->levels[inPlay.levelNumber - 1].hiddenWord;
  chstore_m& day = challengeStore.mst;
  if (!words.empty() && day.specials.empty()) challengeStore.SpecialSetup(static_cast<int>(words.size()));

  BuildSpecialRows(words, day.specials);
}

void GameManager::Menu_StartDailyChallenge() {
  if (mainMenu && cht_taturial_step == 4) {
    OneButtonDialog("ChallengeStart_Tutorial",
                    ScreenText::Format("برای ورود به چالش روزانه تعداد {} سکه نیاز دارید.", kChallengeFee) +
                        (RemoteSettings::free_replay ? ScreenText::Of("\nچالش امروز رایگان است!") : ""));
    return;
  }
  EnterChallenge(RemoteSettings::free_replay ? ChallengeEntry::Free : ChallengeEntry::Paid);
}

void GameManager::EnterChallenge(ChallengeEntry entry) {
  // The screen change is claimed before any coin moves: a second tap finds it taken.
  if (chapterMenu.nextLevelStart) return;
  // Nothing is charged for a day the menu has not made ready: it would play no day, or an old one.
  if (mainMenu && !challengeDayReady) return;
  if (mainMenu && cht_taturial_step == 5 && dailyChallenge_menu)
    engine::SetActive(engine::ItemAt(dailyChallenge_menu->eventHidden, kTutorialHand), false);
  chtag& tag = GameCenter::new_chtag;
  if (entry == ChallengeEntry::Paid) {
    if (GameCenter::w_coins() < kChallengeFee) {
      soundBoard.PlaySounds(soundBoard.GetAudioSource(), soundBoard.closeButtonSelectAudio, false);
      return;
    }
    GameCenter::InOneTransaction([&] {
      GameCenter::ChangeCoins(-kChallengeFee);
      ++tag.re_coins;
      ++tag.re_today_pay;
      ++tag.re_today;
      GameCenter::SaveChallengeTags();
    });
    coins.CoinsUpdate();
    if (mainMenu && dailyChallenge_menu) dailyChallenge_menu->SetMainText2(std::to_string(GameCenter::w_coins()));
    if (lessCoinsAlarm) {
      lessCoinsAlarm->SetText(std::to_string(kChallengeFee));
      lessCoinsAlarm->gameObject().SetActive(true);
    }
  } else {
    ++(entry == ChallengeEntry::Free ? tag.re_today_free : tag.re_video);
    ++tag.re_today;
    GameCenter::SaveChallengeTags();
  }
  soundBoard.PlaySounds(soundBoard.GetAudioSource(), reduceCoinsAudio, false);
  GameCenter::challengeTimer = true;
  StartChallengeFast();
}

void GameManager::StartChallengeFast() {
  if (mainMenu)
    chapterMenu.NextPage();
  else
    StartCoroutine(chapterMenu.NextPage(false));
}

void GameManager::FreeReplayChallenge() {
  OneButtonDialog("Replay_VideoAds_Open", ScreenText::Of("ویدئو تبلیغاتی ببین و چالش روزانه را شروع کن!"));
}

engine::Routine GameManager::VideoReplayChallenge() {
  if (chapterMenu.nextLevelStart) co_return;
  // Awaited on a line of its own: inside a condition this compiler's coroutines break.
  const bool watched = co_await GameCenter::PlayRewardedVideo();
  if (watched) EnterChallenge(ChallengeEntry::Video);
}

void GameManager::StartChallengeTutorial() {
  if (mainMenu) {
    cht_taturial_step = 3;
    StartCoroutine(GoToChallengeTutorial());
    return;
  }
  cht_taturial_step = 1;
  engine::SetActive(chapterMenu.clickOff, true);
  chapterMenu.PreviousPage();
}

engine::Routine GameManager::GoToChallengeTutorial() {
  co_await engine::NextFrame{};
  if (cht_taturial_step == 1) {
    co_await engine::WaitSeconds{1.1f};
    cht_taturial_step = 3;
  }
  if (!challengeTutorial) co_return;
  if (cht_taturial_step == 2) {
    const PanelTurns::Claim claim{PanelTurns::Kind::Tutorial};
    co_await engine::WaitUntil([] { return PanelTurns::MayOpen(PanelTurns::Kind::Tutorial); });
    challengeTutorial->gameObject().SetActive(true);
    openHiddenBookPanel = true;
    if (LoadJsonLevels().allLv > 32 && GameCenter::LoadGame("tut", 0) == 19) GameCenter::SaveGame("tut", 33);
  } else if (cht_taturial_step == 3) {
    challengeTutorial->gameObject().SetActive(false);
    openHiddenBookPanel = false;
    engine::SetActive(engine::ItemAt(challengeTutorial->eventHidden, 0), true);
  }
}

void GameManager::GoToChallengeMenu() {
  RemoteSettings::displayChallengeStartup = true;
  chapterMenu.PreviousPage();
}
