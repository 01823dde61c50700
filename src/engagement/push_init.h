#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"

// The push messaging connector: registers for the device token, logs incoming messages and joins
// the game's topics. Messages carry no behaviour. One object for the run, kept across scene loads.
class PushInit : public engine::Component {
 public:
  // Every player's topic; each market has its own too ("market_" and the market number).
  static constexpr const char* kAllTopic = "all";

  static inline PushInit* Core = nullptr;

  std::string Token;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Subscribe(std::string_view topic);
  void Unsubscribe(std::string_view topic);

  // A token is a credential of the device: the log shows only its start.
  static std::string Shortened(std::string_view token);

 private:
  void Topic(bool join, std::string_view topic);
};
