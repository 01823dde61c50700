#include "app/scenes/scene_list.h"

#include <memory>
#include <string>

#include "ads/game_ads.h"
#include "app/scenes/consent_scene.h"
#include "app/scenes/fast_start_scene.h"
#include "app/scenes/language_choice_scene.h"
#include "app/scenes/level_scene.h"
#include "app/scenes/menu_scene.h"
#include "core/dialog_box.h"
#include "core/message_script.h"
#include "engagement/app.h"
#include "platform/engine/scene_manager.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "screen/game_manager.h"
#include "startup/language.h"
#include "startup/language_script.h"
#include "startup/services.h"
#include "startup/startup_game.h"

namespace {

// The boot's hooks into the ad manager: a video's busy overlay on the level screen, its messages to
// the ad manager's log only, and its questions as one-button dialogs.
void SetUpAdManager() {
  GameAds* ads = GameAds::Core;
  if (!ads) return;
  ads->VideoInit(
      [](bool show) {
        if (GameManager::Core) GameManager::Core->levelStartUp.LoadingTopPanel(show);
      },
      [](const std::string& text) { GameAds::Log("[Video] " + text); },
      [](const std::string& title, const std::string& text, const std::string& label) {
        auto dialog = std::make_shared<DialogBox>();
        dialog->Scale = 300;
        dialog->Title = title;
        dialog->Text = text;
        dialog->VerifyText = label;
        dialog->Cancel = false;
        dialog->Callback = [](DialogBox& answered) {
          if (GameAds::Core) GameAds::Core->VideoDialog(answered.Click == 0 ? 1 : 0);
        };
        if (!MessageScript::Open(dialog) && GameAds::Core) GameAds::Core->VideoDialog(0);
      });
  ::AdsSupport defaults;
  defaults.PrimaryRewardingAd = defaults.PrimaryInterstitialAd = defaults.PrimaryNativeAd = true;
  ads->SetAdsManager(defaults);
}

}  // namespace

void SceneList::Register(engine::SceneManager& scenes) {
  // The markets that decide the mode at boot have no language decision to wait for.
  StartupGame::languageCheckDone = [] {
    GameServer::Language::networdConnected = true;
    LanguageScript::break_all = true;
  };
  StartupGame::storePageMarket = [](platform::MarketType market) { App::Type = market; };
  StartupGame::adManagerSetup = [](StartupGame&) { SetUpAdManager(); };
  GameServer::Services::SetAdsManager = [](const AdsSupport& support) {
    if (GameAds::Core) GameAds::Core->SetAdsManager(support);
  };
  scenes.Register("Consent", ConsentScene::Build);
  // A Google Play build may give the player the choice of content, between the consent and the start.
  const platform::BuildSettings* settings = platform::ServiceHub::Get().settings;
  const bool choice = settings && settings->GetInt("market_type") == static_cast<int>(platform::MarketType::GooglePlay);
  if (choice) scenes.Register("LanguageChoice", LanguageChoiceScene::Build);
  scenes.Register("FastStart", FastStartScene::Build);
  scenes.Register("Menu", MenuScene::Build);
  scenes.Register("Level", [](engine::Scene& scene) { LevelScene::Build(scene); });
  // The non-Persian mode's start goes straight into play: the same screen on the English chapters.
  scenes.Register("LevelEnglish", [](engine::Scene& scene) { LevelScene::Build(scene); });
  if (!choice) scenes.Register("LanguageChoice", LanguageChoiceScene::Build);
}
