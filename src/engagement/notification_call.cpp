/*
 * Schedules two reminders through GameNotifications, each under its own fixed id. Awake publishes
 * the object as Core, keeps it across scene loads, hooks it into LanguageScript and starts the
 * channel's set-up. The come-back reminder runs as a coroutine that waits, then draws its emoji,
 * text and delay at random.
 */
#include "engagement/notification_call.h"

#include "engagement/emoji_tokens.h"
#include "engagement/game_notifications.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "startup/language_script.h"

namespace {
constexpr float kLongDayDelay = 0.5f;
}  // namespace

void NotificationCall::Awake() {
  Core = this;
  engine::Engine::current().scenes().DontDestroyOnLoad(gameObject());
  // Goes through Core instead of capturing this, so a call made once Core is cleared does nothing.
  LanguageScript::longDaySend = [] {
    if (Core) Core->LongDaySend();
  };
  StartCoroutine(GameNotifications::Init(kChannelName));
}

void NotificationCall::OnDestroy() {
  // An object that is no longer Core must leave the newer one's pointer and hook alone.
  if (Core != this) return;
  Core = nullptr;
  LanguageScript::longDaySend = nullptr;
}

void NotificationCall::DailyBonus() { Send(kDailyBonusId, kDailyBonusTitle, kDailyBonusText, kDaySeconds); }

void NotificationCall::LongDaySend() { StartCoroutine(LongDayRoutine()); }

engine::Routine NotificationCall::LongDayRoutine() {
  co_await engine::WaitSeconds{kLongDayDelay};
  const std::string title = GetRandomEmoji(kLongDayTitle);
  const std::string text(kLongDayTexts[engine::Random::Range(0, static_cast<int>(kLongDayTexts.size()))]);
  // The upper bound is excluded: 3 or 4 days, so 259200 or 345600 seconds.
  const std::int64_t days = engine::Random::Range(3, 5);
  Send(kLongDayId, title, text, kDaySeconds * days);
}

bool NotificationCall::Send(int id, const std::string& title, const std::string& text, std::int64_t seconds) {
  return GameNotifications::Send(id, title, text, seconds);
}

std::string NotificationCall::GetEmoji(std::string text) { return ReplaceEmojiTokens(std::move(text), kEmoji); }

std::string NotificationCall::GetRandomEmoji(std::string_view text) {
  const int n = engine::Random::Range(1, 18);
  return GetEmoji("[" + std::to_string(n) + "] " + std::string(text));
}
