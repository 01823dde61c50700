#include "startup/language_script.h"

#include <spdlog/spdlog.h>

#include "core/content_json.h"
#include "core/game_center.h"
#include "platform/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "startup/language.h"
#include "startup/startup_game.h"

namespace {

constexpr float kConnectDelaySeconds = 1.15f;
constexpr float kLanguageContinueSeconds = 0.5f;


bool IPhoneMarket() {
  return StartupGame::Core && StartupGame::Core->MarketData.Type == platform::MarketType::iPhone;
}

}  // namespace

LanguageScript::LanguageScript(const Parts& parts)
    : panel(parts.panel),
      connect(parts.connect),
      message(parts.message),
      pauseEvent(parts.pauseEvent),
      pauseScreen(parts.pauseScreen),
      persianLogo(parts.persianLogo),
      englishLogo(parts.englishLogo) {}

void LanguageScript::Awake() {
  // Without a boot object there is no market to decide for: the screen goes on in the mode it has.
  if (!StartupGame::Core || IPhoneMarket()) return;
  GameCenter::other_language = true;
  GameServer::Language::networdConnected = true;
  StartCoroutine(ContinueStep());
  break_all = true;
}

void LanguageScript::Start() {
  if (break_all) return;
  if (!StartupGame::Core) {
    StartCoroutine(ContinueStep());
    return;
  }
  engine::SetActive(message, false);
  engine::SetActive(connect, false);
  engine::SetActive(panel, true);
  engine::SetActive(pauseScreen, false);
  // The non-Persian progress ("gjs_e") is kept: deleting it at every start would lose it for good.
  if (StartupGame::Core->MarketData.IOSType != StartupGame::IOSMarket::None) {
    GameCenter::other_language = true;
    GameServer::Language::networdConnected = true;
    StartCoroutine(ContinueStep());
    return;
  }
  if (const std::optional<bool> remembered = RememberedMode()) {
    GameCenter::other_language = *remembered;
    // Decided all the same: the remote configuration must not wait for a decision that never comes.
    GameServer::Language::networdConnected = true;
    StartCoroutine(ContinueStep());
    return;
  }
  StartCoroutine(OnlineStep());
}

std::optional<bool> LanguageScript::RememberedMode() {
  const std::optional<lan_detail> record = ContentJson::FromJson<lan_detail>(GameCenter::LoadGame("offline_json", "{ }"));
  const platform::BuildSettings* settings = platform::ServiceHub::Get().settings;
  const std::string version = settings ? settings->GetString("app_version") : std::string();
  if (!record || !record->once_checking || record->publish_version != version) return std::nullopt;
  return record->all_languages || record->other_language;
}

void LanguageScript::ShowConnectPanel() {
  if (!GameServer::Language::networdConnected) engine::SetActive(connect, true);
  allways_show = true;
}

void LanguageScript::OnQuit() {
  if (platform::Device* device = platform::ServiceHub::Get().device)
    device->Quit();
  else
    engine::Engine::current().Quit();
}

engine::Routine LanguageScript::OnlineStep() {
  if (allways_show)
    engine::SetActive(connect, true);
  else
    Invoke([this] { ShowConnectPanel(); }, kConnectDelaySeconds);
  engine::SetActive(pauseEvent, false);
  StartCoroutine(GameServer::Language::SetupLanguage());
  co_await engine::WaitUntil{[] { return GameServer::Language::networdConnected; }};
  engine::SetActive(connect, false);
  if (GameServer::Language::networdError) {
    spdlog::warn("[Language] no language record: the player can only quit");
    engine::SetActive(message, true);
    co_return;
  }
  co_await ContinueStep();
}

engine::Routine LanguageScript::ContinueStep() {
  engine::SetActive(pauseEvent, true);
  engine::SetActive(panel, false);
  engine::SetActive(pauseScreen, true);
  engine::SetActive(message, false);
  engine::SetActive(persianLogo, GameCenter::other_language);
  engine::SetActive(englishLogo, !GameCenter::other_language);
  // Asked for before the wait: the fast start may load the next screen within it, which ends this
  // routine; the reminder service waits on its own, on an object that outlives the screen.
  if (GameCenter::other_language) {
    if (longDaySend)
      longDaySend();
    else
      spdlog::info("[Language] no notification service: no come-back reminder");
  }
  co_await engine::WaitSeconds{kLanguageContinueSeconds};
}
