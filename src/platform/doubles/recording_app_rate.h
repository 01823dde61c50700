// A plugin that records each call as "Method(text)" and answers `succeed`.
#pragma once

#include <string>
#include <vector>

#include "platform/app_rate.h"

namespace platform {

class RecordingAppRate final : public AppRatePlugin {
 public:
  bool ViewApp(std::string_view package) override { return Record("ViewApp", package); }
  bool MyketViewApp(std::string_view package) override { return Record("MyketViewApp", package); }
  bool ViewCustom(std::string_view address) override { return Record("ViewCustom", address); }
  bool LaunchBazaarComments(std::string_view package) override { return Record("LaunchBazaarComments", package); }
  bool LaunchMyketComments(std::string_view package) override { return Record("LaunchMyketComments", package); }

  bool succeed = true;
  std::vector<std::string> calls;

 private:
  // Builds the line from method and argument, so ViewApp with "a.b" is stored as "ViewApp(a.b)".
  // The call is recorded before the answer is given, so it appears in the list even when succeed
  // is false.
  bool Record(std::string_view method, std::string_view text) {
    calls.push_back(std::string(method) + "(" + std::string(text) + ")");
    return succeed;
  }
};

}  // namespace platform
