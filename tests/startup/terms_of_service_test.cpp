/*
 * Checks who meets the consent panel at boot, what it says and what its controls do. The device
 * country decides the region: inside it the boot goes straight to the menu, elsewhere it stops in
 * the consent scene until the box is ticked and the start button tapped. Acceptance is kept in the
 * store under "TermsOfService", which outlasts the engine and so carries over to the next launch.
 * Taps are played as small scripts, and an empty string back from Play is the expected result.
 */
#include "startup/terms_of_service.h"

#include <set>
#include <string>
#include <vector>

#include "boot_fixture.h"
#include "platform/engine/label.h"
#include "platform/engine/utf8.h"
#include "platform/engine/button.h"
#include "app/scenes/consent_scene.h"

namespace {

class TermsOfServiceTest : public BootFixture {
 protected:
  // Runs the game for a second, watching every frame for the consent panel.
  bool PanelShownWithinASecond() {
    bool shown = false;
    for (int frame = 0; frame < 60; ++frame) {
      // Once seen, the panel counts even if it closes again. The look comes before the frame, so
      // the state right after Launch is included.
      shown = shown || ActiveObject("ServicePanel");
      Frames(1);
    }
    return shown;
  }
};

TEST_F(TermsOfServiceTest, RegionIsPersianWhenTheCodeHoldsIrOrFa) {
  struct Case {
    const char* country;
    bool persian;
  };
  // Case does not matter but the order of the letters does: "AF" holds both letters of "FA" and
  // still fails. The result is returned and also left in the static flag, so both are checked.
  const Case cases[] = {{"IR", true}, {"ir", true}, {"Fa", true}, {"", false}, {"DE", false}, {"AF", false}};
  for (const Case& c : cases) {
    device.country = c.country;
    EXPECT_EQ(TermsOfService::IsPersianPrivate(), c.persian) << c.country;
    EXPECT_EQ(TermsOfService::IsPersian, c.persian) << c.country;
  }
}

TEST_F(TermsOfServiceTest, PersianRegionNeverSeesThePanel) {
  device.country = "IR";
  Launch();
  EXPECT_FALSE(PanelShownWithinASecond());
  EXPECT_EQ(SceneName(), "Menu");
  EXPECT_FALSE(store.HasKey("TermsOfService"));
}

TEST_F(TermsOfServiceTest, NoCountrySeesThePanelOnceAndNeverAfterAccepting) {
  Launch();
  EXPECT_EQ(SceneName(), "Consent");
  EXPECT_FALSE(ActiveObject("ServicePanel")) << "the panel waits half a second";
  Seconds(0.5f);
  ASSERT_TRUE(ActiveObject("ServicePanel"));

  EXPECT_EQ(Play("tap ConsentAccept\ntap ConsentStart\nwait 0.2\n"), "");
  EXPECT_EQ(store.GetInt("TermsOfService"), 1);
  Seconds(0.5f);
  EXPECT_EQ(SceneName(), "Menu");

  // Only the engine goes; the store keeps the acceptance, which the second launch has to honour.
  engine.reset();
  Launch();
  EXPECT_FALSE(PanelShownWithinASecond());
  EXPECT_EQ(SceneName(), "Menu");
}

// Only players outside the Persian region meet the panel, whatever content they will play: it reads in
// English, with nothing Persian left on it.
TEST_F(TermsOfServiceTest, ThePanelReadsInEnglishOutsideThePersianRegion) {
  for (const char* country : {"US", ""}) {
    SCOPED_TRACE(country);
    device.country = country;
    Launch();
    // Just past the half second the panel waits before it opens.
    Seconds(0.6f);
    const engine::GameObject* panel = engine->scenes().active()->FindByName("ServicePanel");
    ASSERT_NE(panel, nullptr);
    std::vector<engine::Label*> labels;
    engine->scenes().active()->root().GetComponentsInChildren(labels, true);
    std::set<std::string> texts;
    for (const engine::Label* label : labels) {
      texts.insert(label->text());
      // The text is decoded first because the range check works on code points, not on UTF-8
      // bytes. U+0600 to U+06FF is the Arabic block, which holds the Persian letters.
      for (char32_t c : engine::utf8::Decode(label->text()))
        EXPECT_FALSE(c >= 0x0600 && c <= 0x06FF) << label->text();
    }
    for (const char* text : {"Terms of use", "Privacy", "I read and accept the terms", "Start the game"})
      EXPECT_TRUE(texts.count(text)) << text;
    EXPECT_EQ(Play("tap ConsentAccept\ntap ConsentStart\nwait 0.2\n"), "") << "the box and the button still work";
    EXPECT_EQ(store.GetInt("TermsOfService"), 1);
    // Without this the second country would count as having accepted, and its panel would not
    // appear.
    store.DeleteKey("TermsOfService");
    engine.reset();
  }
}

TEST_F(TermsOfServiceTest, StartButtonDoesNothingUntilTicked) {
  Launch();
  Seconds(0.6f);
  auto* start = engine->scenes().active()->FindByName(ConsentScene::kStart)->GetComponent<engine::Button>();
  EXPECT_FALSE(start->interactable);
  // The tap itself succeeds on a shut button; that it had no effect shows in the scene and the
  // store at the end.
  EXPECT_EQ(Play("tap ConsentStart\nwait 0.3\n"), "");
  // Ticked, then unticked again: still shut.
  EXPECT_EQ(Play("tap ConsentAccept\nwait 0.1\n"), "");
  EXPECT_TRUE(start->interactable);
  EXPECT_EQ(Play("tap ConsentAccept\ntap ConsentStart\nwait 0.3\n"), "");
  EXPECT_FALSE(start->interactable);
  EXPECT_EQ(SceneName(), "Consent");
  EXPECT_FALSE(store.HasKey("TermsOfService"));
}

TEST_F(TermsOfServiceTest, LinkButtonsOpenOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme decides: http and https open, while a store link, a file path and an empty setting
  // leave openedLinks empty.
  const Case cases[] = {{"https://example.com/terms", true},
                        {"http://example.com/terms", true},
                        {"market://details?id=x", false},
                        {"file:///etc/passwd", false},
                        {"", false}};
  for (const Case& c : cases) {
    settings.Set("terms_conditions_url", c.url);
    device.openedLinks.clear();
    Launch();
    Seconds(0.6f);
    EXPECT_EQ(Play("tap TermsButton\nwait 0.1\n"), "");
    EXPECT_EQ(device.openedLinks, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    engine.reset();
  }
  // The terms address is still empty from the last row, so this also shows that the privacy button
  // goes by an address of its own.
  Launch();
  Seconds(0.6f);
  EXPECT_EQ(Play("tap PrivacyButton\nwait 0.1\n"), "");
  EXPECT_EQ(device.openedLinks, std::vector<std::string>{"https://example.com/privacy"});
}

}  // namespace
