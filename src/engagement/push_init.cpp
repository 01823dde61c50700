/*
 * Connects the game to the push service at start: checks its dependencies, requests the device
 * token, hooks later tokens and messages, then joins two topics. Start stops at the first of the
 * check and the token request that fails, so it sets no hooks and joins no topics after such a
 * failure. Subscribe and Unsubscribe both go through Topic, which looks the service up again and
 * logs the outcome.
 */
#include "engagement/push_init.h"

#include <spdlog/spdlog.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/notifications.h"
#include "platform/service_hub.h"
#include "platform/settings.h"

namespace {
constexpr std::size_t kShownTokenChars = 8;
}  // namespace

void PushInit::Awake() {
  Core = this;
  engine::Engine::current().scenes().DontDestroyOnLoad(gameObject());
}

void PushInit::OnDestroy() {
  if (Core == this) Core = nullptr;
}

std::string PushInit::Shortened(std::string_view token) {
  // A token of 8 characters or fewer is masked whole, because its start would be all of it. One of
  // 100 characters shows its first 8, then "… (100 chars)".
  if (token.size() <= kShownTokenChars) return std::string(token.size(), '*');
  return std::string(token.substr(0, kShownTokenChars)) + "… (" + std::to_string(token.size()) + " chars)";
}

void PushInit::Start() {
  platform::PushMessaging* push = platform::ServiceHub::Get().push;
  if (!push) {
    spdlog::info("[Push] no push service on this platform");
    return;
  }
  std::string status;
  const platform::NotifyResult checked = push->CheckDependencies(status);
  // Logged before the result is tested, so the status also shows up when the check fails.
  spdlog::info("DependencyStatus:: {}", status);
  if (!checked) {
    spdlog::warn("[Push] {}", checked.error);
    return;
  }
  push->SetAutoInitEnabled(true);
  // The result only tells whether the request was accepted; the token itself comes through the
  // callback.
  const platform::NotifyResult requested = push->RequestToken([this](const std::string& token) {
    Token = token;
    spdlog::info("TokenN:: {}", Shortened(token));
  });
  if (!requested) {
    spdlog::warn("[Push] {}", requested.error);
    return;
  }
  // A token delivered here replaces the one from the request, so Token holds the latest.
  push->SetTokenHook([this](const std::string& token) {
    Token = token;
    spdlog::info("Received Registration Token: {}", Shortened(token));
  });
  push->SetMessageHook([](const platform::PushMessage& message) {
    spdlog::info("From: {}", message.from);
    spdlog::info("Message ID: {}", message.messageId);
    for (const auto& [key, value] : message.data) spdlog::info("{}: {}", key, value);
  });
  Subscribe(kAllTopic);
  const platform::BuildSettings* settings = platform::ServiceHub::Get().settings;
  // Without build settings the market number is 0 and the topic is "market_0".
  Subscribe("market_" + std::to_string(settings ? settings->GetInt("market_type") : 0));
}

void PushInit::Subscribe(std::string_view topic) { Topic(true, topic); }

void PushInit::Unsubscribe(std::string_view topic) { Topic(false, topic); }

// `join` picks both the service call and the log prefix; a failure is logged and not passed to the
// caller.
void PushInit::Topic(bool join, std::string_view topic) {
  platform::PushMessaging* push = platform::ServiceHub::Get().push;
  if (!push) return;
  spdlog::info("{}Subbing {}", join ? "" : "un", topic);
  const platform::NotifyResult r = join ? push->Subscribe(topic) : push->Unsubscribe(topic);
  if (r)
    spdlog::info("{}Subbed {}", join ? "" : "un", topic);
  else
    spdlog::warn("[Push] {}: {}", topic, r.error);
}
