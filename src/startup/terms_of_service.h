#pragma once

#include <string>

#include "platform/engine/component.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
}  // namespace engine

// The consent screen: players outside the Persian region accept the terms once before playing.
class TermsOfService : public engine::Component {
 public:
  // The device-region flag; the boot also sets it for the markets of the region.
  static inline bool IsPersian = false;

  std::string TermsConditionsURL;
  std::string PrivacyPolicyURL;
  engine::GameObject* ServicePanel = nullptr;
  engine::Toggle* Accepted = nullptr;
  engine::Button* Button = nullptr;

  // Whether the device's country is in the Persian region; stores the answer in IsPersian.
  static bool IsPersianPrivate();
  // The same answer without storing it (the flag may have been set for the market since).
  static bool InPersianRegion();

  void TermsConditions();
  void PrivacyPolicy();
  void StartPlaying();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static void OpenAddress(const std::string& url);
  void LoadNextScene();
  bool persianRegion_ = false;
};
