/*
 * Shows the free-coins panel's entries to suit the player's progress and the configuration, and
 * turns presses into rewards. A reward press first opens an outside page, and nothing is marked or
 * paid if that fails. What follows differs: the Instagram reward waits for the player's return
 * from the background, an install press leaves a mark and has the services look shortly after, and
 * the comment page pays at once. Saved marks keep the follow and comment rewards to one payment.
 * The waits run on the controller instead of the panel.
 */
#include "rewards/free_coins.h"

#include <memory>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "engagement/app.h"
#include "platform/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "rewards/coins.h"
#include "startup/services.h"

namespace {

constexpr const char* kPelkoPackage = "com.nodo3.pelko";
constexpr int kFollowed = 12;
constexpr int kSentToStore = 10;


// Opens a store page for an install reward; the mark says the player was sent there.
bool OpenInstallPage(const std::string& key, const std::string& package) {
  const int mark = GameCenter::LoadGame(key, 0);
  if (!App::Run(package)) return false;
  // A mark above zero is left alone, so pressing again cannot overwrite it: a saved 0 becomes 10,
  // a saved 10 stays.
  if (mark <= 0) GameCenter::SaveRewardMark(key, kSentToStore);
  return true;
}

// The other game's store page: its store address on the iPhone market, its package elsewhere.
std::string PelkoPage() {
  const platform::BuildSettings* settings = platform::ServiceHub::Get().settings;
  if (App::Type == platform::MarketType::iPhone && settings) return settings->GetString("pelko_ios_store_url");
  return kPelkoPackage;
}

// Pays when the game is already installed; otherwise the menu's next visit looks again.
engine::Routine InstallCheck(bool pelko) {
  co_await engine::WaitSeconds{0.5f};
  if (pelko)
    GameServer::Services::PelkoInstalled();
  else
    GameServer::Services::OtherGamesInstalled(GameCenter::other_game_package, GameCenter::other_game_name);
}

}  // namespace

void FreeCoins::OnEnable() {
  GameCenter::SendEvents(GameCenter::AnalyticsEventType::App, "FreeCoins_Open");
  for (ItemScript* item : {pelkoGame, otherGames, gameSupport})
    if (item) item->SetMainText(std::to_string(GameCenter::hint_org));
  // An unset callback counts as locked.
  if (!GameCenter::unlockedFeature || !GameCenter::unlockedFeature()) {
    for (ItemScript* item : {videoAds, followInstagram, pelkoGame, otherGames}) engine::SetActive(item, false);
    return;
  }
  InstagramStatus();
  engine::SetActive(followInstagram, GameCenter::instagram_support);
  // This gate comes before the configuration's switches, so a switched-on entry stays hidden on
  // earlier levels: with a start of 20, level 19 hides the three and level 20 goes on to the
  // switches.
  if (GameCenter::CurrentLevel < GameCenter::game_support_start) {
    for (ItemScript* item : {pelkoGame, otherGames, gameSupport}) engine::SetActive(item, false);
    return;
  }
  engine::SetActive(pelkoGame, GameCenter::pelko_support);
  engine::SetActive(otherGames, GameCenter::other_game_support);
  if (otherGames) {
    otherGames->SetExtraText(0, "دریافت بازی " + GameCenter::other_game_name);
    otherGames->SetExtraText(1, GameCenter::other_game_dec);
  }
  engine::SetActive(gameSupport, GameCenter::game_support);
}

// FollowRoutine still uses this panel after its wait, so the panel may be hidden but must not be
// destroyed while that routine is pending.
void FreeCoins::RunOnController(engine::Routine routine) {
  if (controller) controller->StartCoroutine(std::move(routine));
}

void FreeCoins::InstagramStatus() {
  if (!followInstagram) return;
  // Any nonzero mark reads as paid.
  const bool paid = GameCenter::LoadGame("folIns", 0) != 0;
  if (followInstagram->orginalUI) followInstagram->orginalUI->gameObject().SetActive(!paid);
  followInstagram->SetMainText(std::to_string(GameCenter::hint_org));
  followInstagram->SetText(ScreenText::Of(paid ? "اینستاگرام" : "دنبال کنید"));
}

void FreeCoins::NoInternet() {
  auto dialog = std::make_shared<DialogBox>();
  dialog->Scale = 310;
  dialog->Title = ScreenText::Of("سکه رایگان");
  dialog->Text = ScreenText::Of("برای دریافت جایزه باید به اینترنت متصل شوید");
  dialog->VerifyText = ScreenText::Of("باشه");
  dialog->Cancel = false;
  MessageScript::Open(dialog);
}

void FreeCoins::PlayVideoAds() {
  platform::Device* device = platform::ServiceHub::Get().device;
  // Without a device object the player counts as offline.
  if (!device || !device->NetworkReachable()) {
    NoInternet();
    return;
  }
  if (playVideoAds) playVideoAds();
}

void FreeCoins::OpenInstagram() {
  // The page opens on every press, even after the reward is paid; only the reward depends on the
  // checks below.
  if (!openInstagram || !openInstagram()) return;
  if (GameCenter::LoadGame("folIns", 0) != 0 || following_) return;
  following_ = true;
  RunOnController(FollowRoutine(engine::Engine::current().backgroundVisits()));
}

engine::Routine FreeCoins::FollowRoutine(int visitsAtPress) {
  // A page that opened beside the game, never taking it to the background, pays nothing yet.
  co_await engine::WaitUntil{[visitsAtPress] {
    const engine::Engine& game = engine::Engine::current();
    // With 3 visits counted at the press, the wait ends at 4 or more, and only once the game is no
    // longer paused.
    return game.backgroundVisits() > visitsAtPress && !game.applicationPaused();
  }};
  // Cleared before the exit below, so a return that pays nothing still lets a later press start a
  // new wait. The mark is read again because it may have been saved during the wait.
  following_ = false;
  if (!coins || GameCenter::LoadGame("folIns", 0) != 0) co_return;
  // Mark and coins are saved together, so neither can be kept without the other.
  GameCenter::InOneTransaction([this] {
    GameCenter::SaveRewardMark("folIns", kFollowed);
    coins->RewardGameUpdate(GameCenter::hint_org, ScreenText::Of("دریافت جایزه"),
                            ScreenText::Of("تبریک!\nجایزه اینستاگرام را گرفتی"), "");
  });
  GameCenter::SendEvents(GameCenter::AnalyticsEventType::App, "Instagram_Follow");
  InstagramStatus();
}

void FreeCoins::PelkoSupport() {
  if (OpenInstallPage("pelOk", PelkoPage())) RunOnController(InstallCheck(true));
}

void FreeCoins::OtherGamesSupport() {
  const std::string package = GameCenter::other_game_package;
  // The package names the saved key of its reward: nothing else may be written under it.
  if (!GameServer::Services::IsPackageId(package)) {
    spdlog::warn("[FreeCoins] \"{}\" is not a package id", package);
    return;
  }
  if (OpenInstallPage(package, package)) RunOnController(InstallCheck(false));
}

void FreeCoins::OnSupport() {
  // Coins are tested first: without them the page does not open at all. Payment does not wait for
  // the player's return, unlike the follow reward.
  if (!coins || !openAppCounter || !openAppCounter()) return;
  if (GameCenter::LoadGame("rateOk", 0) > 0) return;
  GameCenter::InOneTransaction([this] {
    GameCenter::SaveRewardMark("rateOk", 1);
    coins->RewardGameUpdate(GameCenter::hint_org, ScreenText::Of("دریافت جایزه"),
                            ScreenText::Of("تبریک!\nاینم جایزه شما"), "");
  });
}
