/*
 * Asks for consent once and then moves to the next scene. Awake records the region, and Start
 * either goes on at once or shows the panel half a second later with the toggle off. Each Update
 * copies the toggle to the button, and StartPlaying stores the acceptance that lets later launches
 * skip the panel.
 */
#include "startup/terms_of_service.h"

#include <algorithm>
#include <cctype>

#include <spdlog/spdlog.h>

#include "core/game_center.h"
#include "platform/device.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/toggle.h"
#include "platform/key_value_store.h"
#include "platform/service_hub.h"

namespace {
constexpr const char* kAcceptedKey = "TermsOfService";
}

bool TermsOfService::InPersianRegion() {
  platform::Device* device = platform::ServiceHub::Get().device;
  std::string code = device ? device->CountryCode() : std::string();
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  spdlog::info("Country::{}", code);
  // An empty code, as when there is no device service, counts as outside the region.
  return code.find("ir") != std::string::npos || code.find("fa") != std::string::npos;
}

bool TermsOfService::IsPersianPrivate() {
  IsPersian = InPersianRegion();
  spdlog::info("IsPersian::{}", IsPersian);
  return IsPersian;
}

// The region is known as the screen is made, before the boot object's first activation reads the flag.
void TermsOfService::Awake() { persianRegion_ = IsPersianPrivate(); }

void TermsOfService::Start() {
  if (ServicePanel) ServicePanel->SetActive(false);
  // Uses the region noted in Awake and not IsPersian, which the market setup may have raised
  // since.
  if (GameCenter::LoadGame(kAcceptedKey, 0) > 0 || persianRegion_) {
    LoadNextScene();
    return;
  }
  Invoke(
      [this] {
        if (Accepted) Accepted->SetIsOn(false);
        if (Button) Button->interactable = false;
        if (ServicePanel) ServicePanel->SetActive(true);
      },
      0.5f);
}

void TermsOfService::Update() {
  if (Button && Accepted) Button->interactable = Accepted->isOn();
}

void TermsOfService::StartPlaying() {
  // The toggle may have changed since the last Update, so both controls are checked again.
  if (!Accepted || !Accepted->isOn() || !Button || !Button->interactable) return;
  // Written past the save filter: the answer holds in either content mode.
  if (auto* store = platform::ServiceHub::Get().store) store->SetInt(kAcceptedKey, 1);
  LoadNextScene();
}

void TermsOfService::TermsConditions() { OpenAddress(TermsConditionsURL); }

void TermsOfService::PrivacyPolicy() { OpenAddress(PrivacyPolicyURL); }

void TermsOfService::OpenAddress(const std::string& url) {
  // Only web pages: the addresses come from settings, and nothing else should be launched from here.
  const bool web = url.starts_with("https://") || url.starts_with("http://");
  platform::Device* device = platform::ServiceHub::Get().device;
  // The tests run left to right, so OpenLink is reached only with a web address and a device.
  if (!web || !device || !device->OpenLink(url)) spdlog::warn("[Consent] address not opened: '{}'", url);
}

void TermsOfService::LoadNextScene() {
  engine::SceneManager& scenes = engine::Engine::current().scenes();
  const engine::Scene* active = scenes.active();
  // Build index 2 leads to 3; with no active scene, loading starts at 0.
  scenes.LoadScene(active ? active->buildIndex() + 1 : 0);
}
