#pragma once

#include <string>
#include <string_view>

#include "platform/settings.h"

// Store pages: the game's own page (rate, update), its comment page, and other games' pages, in the
// store of the market the build was made for. The local stores are asked through their app (the
// AppRatePlugin) with their web page as fallback; every address goes through the device's link
// filter. Each call answers whether a page opened, so a reward can wait for it.
class App {
 public:
  enum class RateType { App = 0, Comment = 1 };

  // Set by the boot object when it is created.
  static inline platform::MarketType Type = platform::MarketType::Bazaar;

  // The running app's package identifier.
  static std::string PackageName();

  static bool Open(RateType type);
  // The comment page of a package (the store page where the market has none).
  static bool Comment(std::string_view package);
  // The store page of a package. On the iPhone market the text may also be a full web address.
  static bool Run(std::string_view package);

  // The web pages of the two local stores ("bazaar_web_url", "myket_web_url" of the build settings).
  static std::string BazaarWebPage(std::string_view package);
  static std::string MyketWebPage(std::string_view package);
};
