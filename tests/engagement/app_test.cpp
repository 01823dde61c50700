/*
 * Checks how App opens a store page for a package: through the market's own app by way of the rate
 * plugin, and if that fails through a link handed to the device. The iPhone market uses the link
 * alone. Open works on the device's own package name, while Run and Comment are given a text,
 * which has to look like a package first. The doubles record their calls, so the tests can compare
 * which ways were tried and in what order, and the returned bool tells whether a page opened.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engagement/app.h"
#include "platform/doubles/fake_device.h"
#include "platform/doubles/recording_app_rate.h"
#include "platform/service_hub.h"
#include "platform/settings.h"

namespace {

using platform::MarketType;
using Strings = std::vector<std::string>;

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ServiceHub::Get() = {};
    platform::ServiceHub::Get().device = &device;
    platform::ServiceHub::Get().appRate = &plugin;
    platform::ServiceHub::Get().settings = &settings;
    settings.Set("bazaar_web_url", "https://bazaar.test/");
    settings.Set("myket_web_url", "https://myket.test/");
    device.packageName = "com.nodo3.niso";
  }
  void TearDown() override {
    platform::ServiceHub::Get() = {};
    // Type is static and outlives the test, so the market chosen here must not reach the next one.
    App::Type = MarketType::Bazaar;
  }

  platform::FakeDevice device;
  platform::RecordingAppRate plugin;
  platform::BuildSettings settings;
};

TEST_F(AppTest, EachMarketOpensTheGamesPageAndCommentPageThroughItsStoreAppOrTheWeb) {
  struct Case {
    MarketType market;
    App::RateType type;
    bool pluginWorks;
    Strings calls, links;
  };
  using enum MarketType;
  const App::RateType page = App::RateType::App, comment = App::RateType::Comment;
  const std::string details = "market://details?id=com.nodo3.niso";
  // Each row ends with the plugin calls and then the links. When the plugin fails, a Bazaar
  // comment request tries the comment page, then the app page, then the web address, built from
  // bazaar_web_url, "app/" and the package. Bazaar's address ends in a slash and Myket's does not.
  // For the iPhone market the list of plugin calls stays empty even with a working plugin.
  const Case cases[] = {
      {Bazaar, page, true, {"ViewApp(com.nodo3.niso)"}, {}},
      {Bazaar, page, false, {"ViewApp(com.nodo3.niso)"}, {"https://bazaar.test/app/com.nodo3.niso/"}},
      {Bazaar, comment, true, {"LaunchBazaarComments(com.nodo3.niso)"}, {}},
      {Bazaar, comment, false, {"LaunchBazaarComments(com.nodo3.niso)", "ViewApp(com.nodo3.niso)"},
       {"https://bazaar.test/app/com.nodo3.niso/"}},
      {Myket, page, true, {"MyketViewApp(com.nodo3.niso)"}, {}},
      {Myket, page, false, {"MyketViewApp(com.nodo3.niso)"}, {"https://myket.test/app/com.nodo3.niso"}},
      {Myket, comment, true, {"LaunchMyketComments(com.nodo3.niso)"}, {}},
      {Myket, comment, false, {"LaunchMyketComments(com.nodo3.niso)", "MyketViewApp(com.nodo3.niso)"},
       {"https://myket.test/app/com.nodo3.niso"}},
      // Google Play has no comment page of its own: both go to the store page.
      {GooglePlay, page, true, {"ViewCustom(" + details + ")"}, {}},
      {GooglePlay, comment, false, {"ViewCustom(" + details + ")"}, {details}},
      {iPhone, page, true, {}, {details}},
      {iPhone, comment, true, {}, {details}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "market " << static_cast<int>(c.market) << " type "
                                    << static_cast<int>(c.type) << " plugin " << c.pluginWorks);
    // The recorded calls and links add up from row to row, so both are emptied before each one.
    plugin.calls.clear();
    device.openedLinks.clear();
    plugin.succeed = c.pluginWorks;
    App::Type = c.market;
    EXPECT_TRUE(App::Open(c.type));
    EXPECT_EQ(plugin.calls, c.calls);
    EXPECT_EQ(device.openedLinks, c.links);
  }
}

TEST_F(AppTest, APageThatDidNotOpenIsReportedSoNoRewardIsPaid) {
  plugin.succeed = false;
  // With the plugin failing as well, no way is left and the result has to be false.
  device.opensLinks = false;
  for (MarketType market : {MarketType::Bazaar, MarketType::GooglePlay, MarketType::Myket, MarketType::iPhone}) {
    App::Type = market;
    EXPECT_FALSE(App::Open(App::RateType::Comment)) << static_cast<int>(market);
  }
  // A null plugin is a valid setup and is treated like one that failed.
  platform::ServiceHub::Get().appRate = nullptr;
  device.opensLinks = true;
  App::Type = MarketType::Bazaar;
  // Without the plugin the web page is the way.
  EXPECT_TRUE(App::Run("com.nodo3.pelko"));
  EXPECT_EQ(device.openedLinks.back(), "https://bazaar.test/app/com.nodo3.pelko/");
}

TEST_F(AppTest, HostilePackageTextsOpenNothing) {
  // None of these is a plain package name: they are empty, lack a dot, or hold a slash, a query, a
  // space, a line end or a scheme. The last is a web address with a space in it, which is turned
  // down even by the iPhone market, where web addresses are otherwise taken.
  const char* hostile[] = {"",
                           "com.nodo3.pelko/../../evil",
                           "com.nodo3.x?id=1&x=javascript:alert(1)",
                           "com nodo3 pelko",
                           "com.nodo3.pelko\n",
                           "javascript:alert(1)",
                           "file:///etc/passwd",
                           "pelko",
                           "https://evil.example.com/a b"};
  for (MarketType market : {MarketType::Bazaar, MarketType::GooglePlay, MarketType::Myket, MarketType::iPhone}) {
    App::Type = market;
    for (const char* text : hostile) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(market) << " \"" << text << "\"");
      EXPECT_FALSE(App::Run(text));
      EXPECT_FALSE(App::Comment(text));
    }
  }
  // Nothing is emptied inside the loops, so these checks cover Run and Comment for each market and
  // text at once.
  EXPECT_TRUE(plugin.calls.empty());
  EXPECT_TRUE(device.openedLinks.empty());
  EXPECT_TRUE(device.refusedLinks.empty());
}

TEST_F(AppTest, TheIPhoneMarketOpensWebAddressesAndOnlyTheMakersPackages) {
  App::Type = MarketType::iPhone;
  EXPECT_TRUE(App::Run("https://apps.test/pelko"));
  EXPECT_TRUE(App::Run("com.nodo3.pelko"));
  // Well formed, unlike the texts of the test above, but outside com.nodo3.
  EXPECT_FALSE(App::Run("com.other.game"));
  EXPECT_EQ(device.openedLinks, (Strings{"https://apps.test/pelko", "market://details?id=com.nodo3.pelko"}));
  EXPECT_TRUE(plugin.calls.empty());
}

}  // namespace
