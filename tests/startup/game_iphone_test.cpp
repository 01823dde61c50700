#include <string>

#include "app/scenes/language_choice_scene.h"
#include "boot_fixture.h"
#include "startup/game_iphone.h"
#include "startup/language_script.h"

namespace {

struct ChoiceCase {
  std::string name;
  int market;
  int iosMarket;
  std::string country;
  int chosen;          // "EnglishContent" before; 0: none
  std::string tap;     // a button of the choice panel, or empty
  bool panelShown;     // the choice panel was offered
  std::string scene;   // where the screen went; "LanguageChoice": it stayed
  bool persian;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class LanguageChoice : public BootFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LanguageChoice, TheMarketTheRegionAndTheChoiceDecideTheContent) {
  const ChoiceCase& c = GetParam();
  settings.Set("market_type", c.market);
  settings.Set("ios_market", c.iosMarket);
  device.country = c.country;
  store.SetInt("TermsOfService", 1);
  store.SetInt("tut", 1);
  if (c.chosen) store.SetInt("EnglishContent", c.chosen);
  LanguageScript::break_all = false;
  Launch();
  // A Google Play build passes through the screen between the consent and the start; the other builds
  // have it only at the end of their build order.
  if (c.market != static_cast<int>(platform::MarketType::GooglePlay)) {
    Seconds(1);
    engine->scenes().LoadScene("LanguageChoice");
  }
  Frames(2);
  ASSERT_EQ(SceneName(), "LanguageChoice");
  EXPECT_EQ(ActiveObject(LanguageChoiceScene::kSelect), c.panelShown);
  EXPECT_FALSE(ActiveObject(LanguageChoiceScene::kNoNetwork));
  if (!c.tap.empty()) {
    ASSERT_EQ(Play("tap " + c.tap + "\n"), "");
  }
  // The first screen it loads (the English level screen, lacking content here, goes on to the menu).
  const std::string loaded = "scene: loaded '" + c.scene + "'";
  const int before = LogCount(loaded);
  Seconds(0.4f);
  EXPECT_EQ(SceneName(), "LanguageChoice") << "half a second before it moves on";
  Seconds(1);
  if (c.scene == "LanguageChoice") {
    EXPECT_EQ(SceneName(), c.scene);
  } else {
    EXPECT_EQ(LogCount(loaded) - before, 1) << loaded;
    EXPECT_EQ(GameCenter::other_language, c.persian);
  }
  const bool remembered = c.persian && c.scene != "LanguageChoice";
  EXPECT_EQ(store.GetInt("EnglishContent", 0), remembered ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    GameIphone, LanguageChoice,
    ::testing::Values(
        ChoiceCase{"GooglePlayOutsideTheRegionPicksEnglish", 1, 0, "us", 0, LanguageChoiceScene::kEnglish, true,
                   "LevelEnglish", false},
        ChoiceCase{"GooglePlayOutsideTheRegionPicksPersian", 1, 0, "us", 0, LanguageChoiceScene::kPersian, true,
                   "Menu", true},
        ChoiceCase{"GooglePlayInTheRegionGoesOnInPersian", 1, 0, "ir", 0, "", false, "Menu", true},
        ChoiceCase{"AnEarlierPersianChoiceHolds", 1, 0, "us", 1, "", false, "Menu", true},
        ChoiceCase{"BazaarHasEveryLanguage", 0, 0, "us", 0, "", false, "Menu", true},
        ChoiceCase{"AnIosStoreHasEveryLanguage", 3, 2, "us", 0, "", false, "Menu", true},
        ChoiceCase{"TheIphoneMarketWithoutAStoreStays", 3, 0, "us", 0, "", false, "LanguageChoice", false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
