// The store apps' own pages, reached through the maker's small Android plugin that ships beside the
// game. Each call answers whether the store app took the request; on false the game falls back to a
// web or market address. The desktop stand-in is in sim/, a recorder in doubles/.
#pragma once

#include <string_view>

namespace platform {

class AppRatePlugin {
 public:
  virtual ~AppRatePlugin() = default;
  // A package's page in the Bazaar store app.
  virtual bool ViewApp(std::string_view package) = 0;
  // A package's page in the Myket store app.
  virtual bool MyketViewApp(std::string_view package) = 0;
  // An address, opened with the store app that handles it.
  virtual bool ViewCustom(std::string_view address) = 0;
  virtual bool LaunchBazaarComments(std::string_view package) = 0;
  virtual bool LaunchMyketComments(std::string_view package) = 0;
};

}  // namespace platform
