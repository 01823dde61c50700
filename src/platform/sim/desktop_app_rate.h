// The desktop has no store app: every call fails, so the game takes the web page in the browser.
#pragma once

#include <spdlog/spdlog.h>

#include "platform/app_rate.h"

namespace platform {

class DesktopAppRate final : public AppRatePlugin {
 public:
  bool ViewApp(std::string_view package) override { return Refuse("ViewApp", package); }
  bool MyketViewApp(std::string_view package) override { return Refuse("MyketViewApp", package); }
  bool ViewCustom(std::string_view address) override { return Refuse("ViewCustom", address); }
  bool LaunchBazaarComments(std::string_view package) override { return Refuse("LaunchBazaarComments", package); }
  bool LaunchMyketComments(std::string_view package) override { return Refuse("LaunchMyketComments", package); }

 private:
  static bool Refuse(std::string_view call, std::string_view text) {
    spdlog::info("[AppRate] no store app on the desktop: {}({})", call, text);
    return false;
  }
};

}  // namespace platform
