/*
 * Boots the game to its first screen against scripted hosts and checks what the language step
 * leaves behind: the mode in GameCenter::other_language, the requests made and the screen reached.
 * The fixture seeds settings, saved values and the fake HTTP client; a test then scripts its
 * replies, calls Launch() and steps frames until a condition holds. Settings and replies have to
 * be in place before Launch(), because the decision starts with the boot. The flags on Language
 * and LanguageScript are static and outlive a test, so the fixture resets them.
 */
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/startup/language_overlay_view.h"
#include "boot_fixture.h"
#include "platform/doubles/fake_http_client.h"
#include "platform/engine/scene.h"
#include "startup/get_com.h"
#include "startup/language.h"
#include "startup/language_script.h"

namespace {

using GameServer::Language;

constexpr const char* kPrimary = "http://primary.test/";
constexpr const char* kMirror = "http://mirror.test/";
constexpr const char* kRecordUrl = "http://primary.test/server/niso/niso_lan.json";
constexpr const char* kMirrorRecordUrl = "http://mirror.test/server/niso/niso_lan.json";

// The game from its first screen in a market of the test's choice, with scripted hosts; the terms
// are accepted, so the boot goes straight to the screen with the overlay.
class LanguageScriptTest : public BootFixture {
 protected:
  void SetUp() override {
    BootFixture::SetUp();
    platform::ServiceHub::Get().http = &http;
    settings.Set("primary_host", kPrimary);
    settings.Set("mirror_host", kMirror);
    // Records in these tests count as this build's when their publish_version is also "1.0"; the
    // case with "0.9" is another build's and leads to a new request.
    settings.Set("app_version", "1.0");
    store.SetInt("TermsOfService", 1);
    store.SetInt("tut", 1);
    LanguageScript::break_all = false;
    // Cleared here and not in TearDown, so a value of true left by one test of this fixture is
    // gone before the next one launches.
    LanguageScript::allways_show = false;
    Language::networdError = Language::networdConnected = false;
  }
  void TearDown() override {
    // A test that stops early may still have its request held, so it is let go before the base
    // fixture tears down.
    http.ReleaseBlocking(kRecordUrl);
    BootFixture::TearDown();
    LanguageScript::break_all = false;
    Language::networdError = Language::networdConnected = false;
  }
  void Dated(const std::string& url, const std::string& body) {
    platform::HttpHeaders headers;
    headers.Add("Date", "Wed, 23 Dec 2026 10:00:00 GMT");
    http.ScriptOk(url, body, headers);
  }
  // Frames paced to the wall clock while a request runs, until `done` or `seconds` of game time.
  void RunUntil(const std::function<bool()>& done, float seconds) {
    // The budget is 60 frames per second of game time, so 10 seconds is at most 600 frames. The
    // condition is tested before each frame, and running out of frames is not reported, so callers
    // check the outcome again themselves.
    for (int i = 0; i < seconds * 60 && !done(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      Frames(1);
      // A request needs real time, while frames alone could use up the budget in an instant.
      // Sleeping until 16667 microseconds after the frame's start holds the loop to about 60
      // frames a second, counting the frame's own work.
      if (get_com::Running() > 0) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
  }

  platform::FakeHttpClient http;
};

struct StartCase {
  std::string name;
  int market;
  int iosMarket;
  std::string remembered;  // "offline_json" before the start; empty: none
  std::string record;      // the primary's language record; empty: both hosts fail
  bool persian;
  bool asked;  // the language record was fetched
};

// GoogleTest finds this by argument-dependent lookup and prints the case name when a test fails,
// in place of the raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class Start : public LanguageScriptTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(Start, TheOverlayDecidesTheModeThenTheScreenMovesOnAndTheOtherProgressIsKept) {
  const StartCase& c = GetParam();
  settings.Set("market_type", c.market);
  settings.Set("ios_market", c.iosMarket);
  if (!c.remembered.empty()) store.SetString("offline_json", c.remembered);
  // An empty record becomes a successful answer with an empty body; the rows that have one expect
  // no request for it, so the body plays no part in them.
  Dated(kRecordUrl, c.record);
  store.SetString("gjs_e", R"({"lalv": 7})");

  Launch();
  RunUntil([this] { return SceneName() == "Menu"; }, 10);
  EXPECT_EQ(SceneName(), "Menu");
  EXPECT_EQ(GameCenter::other_language, c.persian);
  // The count is exact: a start that needs the server asks the primary once, and a start decided
  // by the market or a remembered record does not ask at all.
  EXPECT_EQ(http.RequestsFor(kRecordUrl), c.asked ? 1 : 0);
  EXPECT_TRUE(Language::networdConnected) << "the remote configuration's wait ends";
  EXPECT_EQ(store.GetString("gjs_e", ""), R"({"lalv": 7})") << "the non-Persian progress survives a start";
}

const std::string kGrantingLanguages = R"({"publish_version": "1.0", "all_languages": true})";

// With market 3 and iosMarket 0 the remembered text is consulted first. One with publish_version
// "1.0" settles the mode either way, while "0.9" or text that does not parse leads to a fetch.
// Market 0, or iosMarket 1, gives the Persian mode without a request.
INSTANTIATE_TEST_SUITE_P(
    LanguageScript, Start,
    ::testing::Values(
        StartCase{"AnAndroidMarketDecidedAtBoot", 0, 0, "", kGrantingLanguages, true, false},
        StartCase{"AnIosStoreIsPersian", 3, 1, "", "", true, false},
        StartCase{"ARememberedGrantNeedsNoServer", 3, 0,
                  R"({"once_checking": true, "publish_version": "1.0", "all_languages": true, "other_language": false})",
                  "", true, false},
        StartCase{"ARememberedRefusalNeedsNoServer", 3, 0, R"({"once_checking": true, "publish_version": "1.0"})", "",
                  false, false},
        StartCase{"ARecordOfAnotherBuildAsksAgain", 3, 0,
                  R"({"once_checking": true, "publish_version": "0.9", "all_languages": true})", kGrantingLanguages, true, true},
        StartCase{"UnreadableRememberedTextAsksAgain", 3, 0, "{not json", kGrantingLanguages, true, true},
        StartCase{"TheServerGrantsNothing", 3, 0, "", R"({"publish_version": "1.0"})", false, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(LanguageScriptTest, WithoutARecordOnlyTheFailurePanelIsLeftAndItsButtonQuits) {
  settings.Set("market_type", 3);
  http.Script(kRecordUrl, {.ok = false, .status = 404, .body = "", .headers = {}, .error = "HTTP 404"});
  http.Script(kMirrorRecordUrl, {.ok = false, .status = 404, .body = "", .headers = {}, .error = "HTTP 404"});
  Launch();
  // The wait is on the flag and not on a scene, since after a failure the scene stays where it is.
  RunUntil([] { return Language::networdConnected; }, 10);
  Frames(3);
  EXPECT_TRUE(Language::networdError);
  EXPECT_EQ(SceneName(), "FastStart");
  EXPECT_TRUE(ActiveObject(LanguageOverlayView::kMessage));
  EXPECT_FALSE(ActiveObject(LanguageOverlayView::kConnect));
  // "FastStart" names both the scene, which is still the current one, and an object in it, which
  // has to stay inactive.
  EXPECT_FALSE(ActiveObject("FastStart")) << "the screen does not move on";
  EXPECT_EQ(Play(std::string("tap ") + LanguageOverlayView::kQuit + "\n"), "");
  EXPECT_EQ(device.quits, 1);
}

TEST_F(LanguageScriptTest, TheConnectingPanelShowsOnlyWhileASlowAnswerIsAwaited) {
  settings.Set("market_type", 3);
  Dated(kRecordUrl, kGrantingLanguages);
  // Held before the launch, so the answer cannot arrive while the panel's delay is being stepped
  // through.
  http.HoldBlocking(kRecordUrl);
  Launch();
  Seconds(1.0f);
  EXPECT_TRUE(ActiveObject(LanguageOverlayView::kPanel));
  EXPECT_FALSE(ActiveObject(LanguageOverlayView::kConnect)) << "not at once";
  // The connecting panel is hidden at 1.0 second and visible at 1.3, so its delay has to end
  // between the two.
  Seconds(0.3f);
  EXPECT_TRUE(ActiveObject(LanguageOverlayView::kConnect));
  EXPECT_FALSE(ActiveObject("FastStart"));
  EXPECT_FALSE(ActiveObject(LanguageOverlayView::kPersianLogo));

  http.ReleaseBlocking(kRecordUrl);
  RunUntil([this] { return SceneName() == "Menu"; }, 5);
  EXPECT_EQ(SceneName(), "Menu");
  EXPECT_TRUE(GameCenter::other_language);
  EXPECT_TRUE(LanguageScript::allways_show) << "later screens show the panel at once";
}

}  // namespace
