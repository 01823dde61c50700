// What the desktop stand-in ad network serves: per zone or placement whether a request fills, fails
// or finds no ad and after how long, the length of a video, and the one ad it shows. Read from the
// "sim_ads" object of the build settings (settings/ads.json).
#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ads.h"

namespace platform {

class BuildSettings;

struct SimAdSettings {
  enum class Result { Fill, Fail, NoFill };
  struct Rule {
    Result result = Result::Fill;
    float delaySeconds = 0.5f;
  };

  static constexpr const char* kKey = "sim_ads";

  float videoSeconds = 5;
  Rule defaultRule;
  std::map<std::string, Rule> rules;  // by zone or placement id; others follow defaultRule
  // A placement's loads after a showing, by placement id ("reload" in its rule); others load as at first.
  std::map<std::string, Rule> reloadRules;
  NativeAdContent ad;                 // texts from the settings, pictures drawn here
  std::string landingUrl = "https://ads.example.com/niso";  // what a click on the native ad opens

  SimAdSettings();
  // Bad or missing values keep their defaults, with a log line.
  static SimAdSettings FromJson(const nlohmann::json& object);
  static SimAdSettings From(const BuildSettings& settings);

  const Rule& RuleFor(const std::string& id) const;
  const Rule& ReloadRuleFor(const std::string& placementId) const;
  // The error a request answers with when it does not fill.
  static const char* ErrorOf(Result result);
  // A click on a native ad opens its advertiser's page, as a real network's does.
  static void OpenLanding(const std::string& url);
};

}  // namespace platform
