#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/component.h"

// The game's reminders: the daily gift one day after a bonus, the come-back reminder three or four
// days after the game was last opened. One object for the run, kept across scene loads.
class NotificationCall : public engine::Component {
 public:
  static constexpr int kDailyBonusId = 10;
  static constexpr int kLongDayId = 30;
  static constexpr std::int64_t kDaySeconds = 86400;
  static constexpr const char* kChannelName = "NisoNotifications";
  static constexpr const char* kDailyBonusTitle = "🎁 هدیه روزانه";
  static constexpr const char* kDailyBonusText = "جایزه امروز را از دست نده!";
  static constexpr const char* kLongDayTitle = "بـازی نیسو";
  static constexpr std::array<std::string_view, 6> kLongDayTexts = {
      "دلمون برات تنگ شده، بریم سراغ بازی",
      "🔍 چند روزه نیستی، بریم تو بازی؟",
      "نیسو خیلی وقته منتظرته 😍",
      "رکورد بهترین کلمه باز رو بزن 🥰",
      "🎁 چند روزه نیستی، بریم جایزه امروز رو بگیریم؟",
      "صدها مرحله جذاب انتظارتو میکشن!",
  };
  // Tokens "[1]" to "[18]" in order.
  static constexpr std::array<std::string_view, 18> kEmoji = {
      "😍", "🧩", "🌟", "❤️", "🥰", "🤩", "🧐", "🔥", "🏆",
      "🎗", "🎉", "☑️", "💝", "😁", "👍", "✌️", "⏳", "📝"};

  static inline NotificationCall* Core = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void DailyBonus();
  // Schedules the come-back reminder half a second later.
  void LongDaySend();
  bool Send(int id, const std::string& title, const std::string& text, std::int64_t seconds);

  static std::string GetEmoji(std::string text);
  // "[n] " before the text, n from 1 to 17, through GetEmoji.
  static std::string GetRandomEmoji(std::string_view text);

 private:
  engine::Routine LongDayRoutine();
};
