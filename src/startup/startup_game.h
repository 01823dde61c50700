#pragma once

#include <functional>
#include <string>

#include "core/content_assets.h"
#include "core/rew_up.h"
#include "core/store.h"
#include "platform/engine/component.h"
#include "platform/settings.h"

namespace engine {
class Animator;
}

// The boot object: one per process, kept across scene loads. It decides the market and the content
// mode, starts analytics and builds the word lists of the extra-word feature.
class StartupGame : public engine::Component {
 public:
  enum class IOSMarket : int { None = 0, SibApp = 1, Sibche = 2, AppSotreIR = 3, iApps = 4 };
  struct MarketSettings {
    platform::MarketType Type = platform::MarketType::Bazaar;
    IOSMarket IOSType = IOSMarket::None;
  };
  struct MyPassLock {
    std::string passLock;
  };

  static inline StartupGame* Core = nullptr;

  // Steps that belong to subsystems built elsewhere. Whoever builds one fills its hook before the
  // first scene; an empty hook is skipped with a log line.
  static inline std::function<void(platform::MarketType)> storePageMarket;  // the store-page service
  static inline std::function<void()> languageCheckDone;                    // the language screen
  static inline std::function<void(StartupGame&)> adManagerSetup;           // its hooks and networks

  MarketSettings MarketData;
  bool directMarket = false;
  engine::Animator* fadePage = nullptr;
  ContentAssets assets;
  bool adsTest = false;
  MyPassLock mpc;
  rewUp updateReward;
  std::string toastString;

  // Reads the build settings of the run ("market_type", "ios_market", "direct_market", "ads_test",
  // "content_dir", "attribution_app_id", "update_reward_*").
  StartupGame();

  // Covers the screen with black (true) or uncovers it (false).
  void FadePage(bool isEnabled);
  void ShowToast(const std::string& text);
  // The progress record of the current mode; also sets GameCenter::CurrentLevel in the Persian mode.
  store LoadJsonLevels();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BuildFadeOverlay();
  void ApplyMarket();
  engine::Routine WordListRoutine();

  std::string attributionAppId_;
};
