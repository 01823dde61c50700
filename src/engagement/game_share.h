#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engagement/share_app.h"

// What a screen's shares say: the invitation text with its download link, from the remote
// configuration when it gives one, else the built-in text and the product page.
class GameShare {
 public:
  static constexpr const char* kDefaultText =
      "ببین این بازی خیلی چالشی و باحاله [1]، حتما دانلودش کن.\n\nاینم لینک دانلودش:";
  // Tokens "[1]" to "[16]" in order.
  static constexpr std::array<std::string_view, 16> kEmoji = {"😍", "🧩", "🌟", "🎁", "❤️", "🍉", "🥰", "🤩",
                                                              "🧐", "🎃", "🔥", "🏆", "🎗", "🎉", "☑️", "💝"};
  std::string FileName = "GameLogo";
  std::string GameName = "بازی نیسو";
  std::string OfflineURL;  // the build setting "share_offline_url"
  std::string ShareTEXT;
  std::string ShareURL;
  ShareApp NewShare;

  GameShare();

  static std::string GetEmoji(std::string text);
  // Fills NewShare.Description from the served text and link (checked as they arrived), or the
  // built-in ones.
  void PrepareText();
};
