/*
 * Sets up the process-wide game state at launch and keeps it for later scenes. The constructor
 * copies the build settings and loads the content; Awake publishes this object and its content
 * through static pointers, and Start turns the market into flags before it launches the word-list
 * and configuration coroutines. After a short wait, the word-list coroutine fills the extra words
 * and found words and reads the saved progress. A black overlay owned by this object covers and
 * uncovers the screen. Boot goes on when a hook is empty.
 */
#include "startup/startup_game.h"

#include <spdlog/spdlog.h>

#include "core/game_center.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/engine/animator.h"
#include "platform/engine/backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/service_hub.h"
#include "startup/analytics_init.h"
#include "startup/found_words_migration.h"
#include "startup/services.h"
#include "startup/text_lines.h"
#include "startup/terms_of_service.h"

namespace {

constexpr float kFadeSeconds = 0.35f;

void SetOverlayAlpha(engine::GameObject& overlay, float alpha) {
  if (auto* fade = overlay.GetComponent<engine::FadeGroup>()) fade->alpha = alpha;
}

void RegisterFadeClips() {
  using Pose = engine::AnimationClip::Pose;
  // Uncovers: alpha is 1 - t, so at t = 0.25 the black is still 0.75 opaque. The onFinished
  // handler in BuildFadeOverlay matches this name.
  engine::Animator::RegisterClip(
      "FadePage", {kFadeSeconds, false, [](engine::GameObject& o, const Pose&, float t) { SetOverlayAlpha(o, 1 - t); }});
  engine::Animator::RegisterClip(
      "FadePage_2", {kFadeSeconds, false, [](engine::GameObject& o, const Pose&, float t) { SetOverlayAlpha(o, t); }});
}

}  // namespace

StartupGame::StartupGame() {
  const platform::BuildSettings* settings = platform::ServiceHub::Get().settings;
  // Without build settings the members keep their defaults, such as the Bazaar market, and no
  // content folder is loaded.
  if (!settings) return;
  MarketData.Type = static_cast<platform::MarketType>(settings->GetInt("market_type"));
  MarketData.IOSType = static_cast<IOSMarket>(settings->GetInt("ios_market"));
  directMarket = settings->GetBool("direct_market");
  adsTest = settings->GetBool("ads_test");
  attributionAppId_ = settings->GetString("attribution_app_id");
  updateReward = {settings->GetString("update_reward_version"), settings->GetInt("update_reward_coins"),
                  settings->GetString("update_reward_code")};
  const std::string content = settings->GetString("content_dir");
  if (!content.empty()) assets = ContentAssets::LoadFolder(content);
}

void StartupGame::Awake() {
  Core = this;
  ContentAssets::SetCurrent(&assets);
  mpc.passLock = GameCenter::MyPassLock();
  BuildFadeOverlay();

  if (storePageMarket)
    storePageMarket(MarketData.Type);
  else
    spdlog::info("[Boot] no store-page service: market type not handed over");
  // On iPhone the flag is left to ApplyMarket, which sets it when IsPersian is true.
  if (MarketData.Type != platform::MarketType::iPhone) {
    GameCenter::other_language = true;
    if (languageCheckDone)
      languageCheckDone();
    else
      spdlog::info("[Boot] no language screen to switch off");
  }
  GameCenter::hint_org = 120;
  GameCenter::adsTest = adsTest;
}

void StartupGame::Start() {
  platform::ServiceHub& hub = platform::ServiceHub::Get();
  // Attribution is a nice-to-have: boot goes on whatever it answers.
  if (!AnalyticsInit::IsAttributionId(attributionAppId_))
    spdlog::error("[Boot] the attribution id \"{}\" is not fifteen lower-case letters; attribution is off",
                  attributionAppId_);
  else if (!hub.attribution || !hub.attribution->StartAttribution(attributionAppId_))
    spdlog::warn("[Boot] the attribution service did not start");
  spdlog::info("[Boot] package: {}", hub.device ? hub.device->PackageName() : std::string());

  // Must come before the word-list coroutine, whose LoadJsonLevels call reads other_language.
  ApplyMarket();
  // A scene change would otherwise destroy this object, and OnDestroy would clear Core and the
  // current content.
  engine::Engine::current().scenes().DontDestroyOnLoad(gameObject());

  StartCoroutine(WordListRoutine());
  StartCoroutine(GameServer::Services::ServerMessageUpdate());

  gameObject().AddComponent<AnalyticsInit>();

  if (adManagerSetup)
    adManagerSetup(*this);
  else
    spdlog::info("[Boot] no ad manager to set up");
}

void StartupGame::OnDestroy() {
  // If a newer instance has taken over Core, the older one must leave the shared pointers alone.
  if (Core != this) return;
  Core = nullptr;
  if (&ContentAssets::Current() == &assets) ContentAssets::SetCurrent(nullptr);
}

// Clears the three access flags, then raises those of the market. IsPersian and other_language are
// raised but not cleared here, so a true value found by the consent screen survives a market that
// does not set it.
void StartupGame::ApplyMarket() {
  GameCenter::GoogleplaySupport = false;
  GameCenter::IphoneSupport = false;
  GameCenter::MyketAccess = false;
  auto persian = [] {
    TermsOfService::IsPersian = true;
    GameCenter::other_language = true;
  };
  switch (MarketData.Type) {
    case platform::MarketType::Bazaar:
      persian();
      break;
    case platform::MarketType::Myket:
      GameCenter::MyketAccess = true;
      persian();
      break;
    case platform::MarketType::GooglePlay:
      GameCenter::GoogleplaySupport = true;
      GameCenter::MyketAccess = true;
      if (directMarket) persian();
      break;
    case platform::MarketType::iPhone:
      GameCenter::IphoneSupport = true;
      if (directMarket) persian();
      break;
  }
  if (TermsOfService::IsPersian) GameCenter::other_language = true;
}

void StartupGame::BuildFadeOverlay() {
  RegisterFadeClips();
  engine::GameObject& overlay = gameObject().AddChild("FadeOverlay");
  overlay.localPosition = {engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
  overlay.size = {engine::kCanvasWidth, engine::kCanvasHeight};
  overlay.AddComponent<engine::Image>().color = engine::Color::Black();
  overlay.AddComponent<engine::FadeGroup>().alpha = 0;
  fadePage = &overlay.AddComponent<engine::Animator>();
  fadePage->onFinished = [&overlay](const std::string& state) {
    if (state == "FadePage") overlay.SetActive(false);
  };
  overlay.SetActive(false);
}

void StartupGame::FadePage(bool isEnabled) {
  if (!fadePage) return;
  // The uncover clip leaves the overlay inactive when it finishes, so it is activated before each
  // fade.
  fadePage->gameObject().SetActive(true);
  fadePage->CrossFade(isEnabled ? "FadePage_2" : "FadePage", 0);
}

void StartupGame::ShowToast(const std::string& text) {
  toastString = text;
  if (auto* device = platform::ServiceHub::Get().device) device->ShowToast(text);
}

store StartupGame::LoadJsonLevels() {
  const store record = GameCenter::LoadProgress();
  if (GameCenter::other_language) GameCenter::CurrentLevel = record.lalv;
  return record;
}

engine::Routine StartupGame::WordListRoutine() {
  GameCenter::passLock = mpc.passLock;
  // With no word list the routine ends here, so progress loading, migration and the "tut" mark are
  // skipped too.
  if (assets.allwords.empty()) co_return;
  co_await engine::WaitSeconds{0.75f};

  GameCenter::extraWords.AppendLines(std::move(assets.allwords));
  spdlog::info("[Boot] extra words: {}", GameCenter::extraWords.size());
  const std::string found = GameCenter::LoadGame("hWords2", "");
  // An empty save gives a list with one empty piece, not an empty list.
  GameCenter::wordsList = TextLines::Split(found, ' ');
  // The move above may leave a buffer behind; swapping with a temporary drops it and leaves
  // `allwords` empty.
  std::string().swap(assets.allwords);

  const store progress = LoadJsonLevels();
  // Migrates when lastCh is 4 or more and no found words are saved, so an existing list is not
  // touched.
  if (progress.lastCh > 3 && found.empty()) MigrateFoundWords(assets.allchapters);
  if (progress.lalv > 1 && GameCenter::LoadGame("tut", 0) == 0) GameCenter::SaveGame("tut", 1);
}
