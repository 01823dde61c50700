/*
 * Checks which result, delay and reload rule an id ends up with after the ad settings are read
 * from JSON. A value is looked for in the id's own rule, then in the default rule, and last in the
 * built-in values: a fill after half a second. Small JSON texts cover the fallbacks, and the last
 * test loads the shipped settings folder.
 */
#include "platform/sim/sim_ad_settings.h"

#include <gtest/gtest.h>

#include "platform/settings.h"

namespace platform {
namespace {

using Result = SimAdSettings::Result;

TEST(SimAdSettings, ReadsRulesAndKeepsDefaultsForBadValues) {
  // Each case asks for the id z. Bad values fall back one by one: "nofill" becomes a fill and -1
  // becomes 0.5, while a rule that is not an object, or a root that is an array, leaves the
  // defaults.
  const struct {
    const char* json;
    Result result;
    float delay;
  } cases[] = {
      {R"({"ids": {"z": {"result": "fail", "delay_seconds": 2}}})", Result::Fail, 2},
      {R"({"ids": {"z": {"result": "no-fill"}}})", Result::NoFill, 0.5f},
      {R"({"default": {"result": "no-fill", "delay_seconds": 1}, "ids": {"other": {}}})", Result::NoFill, 1},
      // An id takes what it does not say from the default rule.
      {R"({"default": {"delay_seconds": 3}, "ids": {"z": {"result": "fail"}}})", Result::Fail, 3},
      {R"({"ids": {"z": {"result": "nofill", "delay_seconds": -1}}})", Result::Fill, 0.5f},
      {R"({"ids": {"z": "fail"}, "video_seconds": "long"})", Result::Fill, 0.5f},
      {R"([1, 2])", Result::Fill, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const SimAdSettings settings = SimAdSettings::FromJson(nlohmann::json::parse(c.json));
    EXPECT_EQ(settings.RuleFor("z").result, c.result);
    EXPECT_FLOAT_EQ(settings.RuleFor("z").delaySeconds, c.delay);
    // Holds for the case whose video_seconds is a text as well.
    EXPECT_FLOAT_EQ(settings.videoSeconds, 5);
  }
}

TEST(SimAdSettings, APlacementsReloadRuleTakesWhatItDoesNotSayFromItsOwnRule) {
  const SimAdSettings settings = SimAdSettings::FromJson(nlohmann::json::parse(
      R"({"ids": {"p": {"delay_seconds": 2, "reload": {"result": "fail"}}, "q": {"result": "no-fill"}}})"));
  EXPECT_EQ(settings.RuleFor("p").result, Result::Fill) << "the first load";
  EXPECT_EQ(settings.ReloadRuleFor("p").result, Result::Fail);
  // The reload rule names only a result, so its delay of 2 comes from p's first rule and not from
  // the built-in 0.5.
  EXPECT_FLOAT_EQ(settings.ReloadRuleFor("p").delaySeconds, 2);
  EXPECT_EQ(settings.ReloadRuleFor("q").result, Result::NoFill) << "without one, a reload goes as the first load";
  EXPECT_EQ(settings.ReloadRuleFor("other").result, Result::Fill);
}

TEST(SimAdSettings, ShippedFileFillsEveryZoneAfterHalfASecondWithFiveSecondVideos) {
  const SimAdSettings settings = SimAdSettings::From(BuildSettings::LoadFolder(NISO_SETTINGS_DIR));
  EXPECT_EQ(settings.RuleFor("any-zone").result, Result::Fill);
  EXPECT_FLOAT_EQ(settings.RuleFor("any-zone").delaySeconds, 0.5f);
  EXPECT_FLOAT_EQ(settings.videoSeconds, 5);
  EXPECT_FALSE(settings.ad.headline.empty());
  EXPECT_FALSE(settings.ad.icon.empty());
  // One entry for each pixel: an image whose data does not match its width and height fails here.
  EXPECT_EQ(settings.ad.mainImage.pixels.size(),
            static_cast<std::size_t>(settings.ad.mainImage.width * settings.ad.mainImage.height));
}

}  // namespace
}  // namespace platform
