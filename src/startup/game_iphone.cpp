/*
 * Start either takes the Persian content without asking or shows the choice panel, and both ways
 * lead to the Continue coroutine. Continue sets the content mode, waits briefly, then shows the
 * optional panel or loads the next scene. Core points to the current instance from Awake until
 * OnDestroy.
 */
#include "startup/game_iphone.h"

#include <spdlog/spdlog.h>

#include "core/game_center.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/key_value_store.h"
#include "platform/service_hub.h"
#include "startup/terms_of_service.h"

namespace {

constexpr const char* kChosenKey = "EnglishContent";
constexpr float kContinueSeconds = 0.5f;


// Written past the save filter: the choice holds in either content mode.
void RememberPersian() {
  if (auto* store = platform::ServiceHub::Get().store) store->SetInt(kChosenKey, 1);
}

}  // namespace

void GameIphone::Awake() {
  Core = this;
  TermsOfService::IsPersianPrivate();
}

void GameIphone::Start() {
  engine::SetActive(OptionalEvent, false);
  const bool chosen = GameCenter::LoadGame(kChosenKey, 0) == 1;
  spdlog::info("EnglishContent: {}", chosen);
  using platform::MarketType;
  if (Market.Type == MarketType::GooglePlay && !TermsOfService::IsPersian) OpenLanguage = true;
  if (Market.Type == MarketType::Bazaar || Market.Type == MarketType::Myket ||
      (Market.Type == MarketType::iPhone && Market.IOSType != StartupGame::IOSMarket::None))
    AllLanguageSupport = true;
  engine::Engine::current().scenes().DontDestroyOnLoad(gameObject());
  engine::SetActive(NoNetword, false);
  engine::SetActive(Load, false);

  // This test comes before OpenLanguage, so a remembered choice skips the panel even where the
  // market allows it.
  if (TermsOfService::IsPersian || AllLanguageSupport || chosen) {
    TermsOfService::IsPersian = true;
    RememberPersian();
    StartCoroutine(Continue(true));
  } else if (OpenLanguage) {
    // Switching the panel off first makes the next call a change from inactive to active, even if
    // the panel was already showing.
    engine::SetActive(SelectLanguage, false);
    engine::SetActive(SelectLanguage, true);
  }
}

void GameIphone::OnDestroy() {
  // Another instance may have taken Core in its own Awake, and that pointer must survive.
  if (Core == this) Core = nullptr;
}

void GameIphone::PersianSelect() {
  // A second press during the wait would start another Continue and load a scene twice.
  if (continuing_) return;
  TermsOfService::IsPersian = true;
  engine::SetActive(SelectLanguage, false);
  RememberPersian();
  StartCoroutine(Continue(true));
}

void GameIphone::EnglishSelect() {
  if (continuing_) return;
  engine::SetActive(SelectLanguage, false);
  // Nothing is stored here, so this choice is not remembered for the next start. The current flag
  // is passed on, so the Persian path is taken if it is already set.
  StartCoroutine(Continue(TermsOfService::IsPersian));
}

void GameIphone::Loading(bool show) { engine::SetActive(Load, show); }

void GameIphone::Close() { engine::SetActive(NoNetword, false); }

engine::Routine GameIphone::Continue(bool persian) {
  continuing_ = true;
  // The next screens read the mode, so the choice sets it.
  GameCenter::other_language = persian;
  co_await engine::WaitSecondsRealtime{kContinueSeconds};
  // With an optional panel the coroutine ends without loading a scene, and continuing_ stays true,
  // so both language buttons remain without effect.
  if (persian && OptionalEvent) {
    engine::SetActive(OptionalEvent, true);
    co_return;
  }
  // The panels belong to this screen and go with it; this object stays.
  NoNetword = SelectLanguage = Load = OptionalEvent = nullptr;
  engine::SceneManager& scenes = engine::Engine::current().scenes();
  if (persian)
    scenes.LoadSceneAsync(NormalSceneNumber);
  else
    scenes.LoadScene(EnglishSceneNumber);
}
