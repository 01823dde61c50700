/*
 * Drives the language decision, the coroutine from Language::SetupLanguage(), and checks its
 * result in the static flags, the saved values and the requests made. The tables cover how the
 * record and the country combine and how the mirror host replaces the primary; further tests cover
 * the remote configuration that waits for the decision, and a run through the curl client against
 * loopback hosts. Replies, settings and saved values are prepared first, then Decide() starts the
 * coroutine and steps frames until networdConnected is set. That flag means the decision has
 * ended, whether it succeeded or not; networdError tells the two apart.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/content_json.h"
#include "core/game_center.h"
#include "platform/curl/curl_http_client.h"
#include "platform/doubles/fake_device.h"
#include "platform/doubles/fake_http_client.h"
#include "platform/settings.h"
#include "screen/game_manager.h"
#include "startup/get_com.h"
#include "startup/language.h"
#include "startup/services.h"
#include "support/loopback_server.h"
#include "support/scripted_hosts_fixture.h"

namespace {

using GameServer::Language;
using GameServer::Services;
using nlohmann::json;

constexpr const char* kGeo = "http://geo.test/json";
constexpr const char* kRecord = "server/niso/niso_lan.json";

// The iPhone market before its language decision, with scripted hosts and geolocation service.
class LanguageTest : public ScriptedHostsFixture {
 protected:
  void SetUp() override {
    ScriptedHostsFixture::SetUp();
    settings.Set("geolocation_url", kGeo);
    // Starts at false so that a true afterwards can only come from the decision under test.
    GameCenter::other_language = false;
    Language::networdError = Language::networdConnected = Language::divLoc = false;
  }
  void TearDown() override {
    // The mode is static, so it is put back to true for whatever runs next in the same process.
    GameCenter::other_language = true;
    Language::networdError = Language::networdConnected = false;
    ScriptedHostsFixture::TearDown();
  }

  // Runs the decision to its end.
  void Decide() {
    GameManager::Core->StartCoroutine(Language::SetupLanguage());
    // Gives up after 900 frames, so a decision that does not end fails the test and does not hang
    // it.
    for (int i = 0; i < 15 * 60 && !Language::networdConnected; ++i) Frame();
    // A fatal assertion returns from this helper only; the calling test goes on to its own checks.
    ASSERT_TRUE(Language::networdConnected);
  }
};

// One row of the country table: what the host, the store and the geolocation service hold
// beforehand, and what has to be true afterwards.
struct DecisionCase {
  std::string name;
  json record;          // over {"publish_version": "1.0", "device_location": "IR,af"}
  // Two letters in either case count as a code, except the placeholder "xx". It is consulted only
  // when the record sets location_store.
  std::string stored;   // "locate_set3" before the start; empty: none
  std::string geo;      // the service's answer; empty: it fails
  bool persian;
  bool geoAsked;
  // A code that was used is written back in upper case, so "af" becomes "AF"; a value that was
  // ignored stays as it was.
  std::string storedAfter;  // "locate_set3" after; empty: none
  // Takes once_checking in the record and a publish_version equal to the app's; with "0.9" nothing
  // is kept even though once_checking is set.
  bool remembered;          // the record was kept under "offline_json"
};

void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

class Decision : public LanguageTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(Decision, TheRecordAndTheCountryDecideTheMode) {
  const DecisionCase& c = GetParam();
  json record = {{"publish_version", "1.0"}, {"device_location", "IR,af"}};
  // Merges key by key at the top level: a row giving only publish_version "0.9" still has the
  // device_location "IR,af" from the base.
  record.update(c.record);
  // Keys the game does not know, named after saved keys: none may reach the store.
  record["gogc"] = "999999";
  record["gjs"] = "{}";
  Serve(std::string(kPrimary) + kRecord, record.dump());
  if (!c.stored.empty()) store.SetString("locate_set3", c.stored);
  if (c.geo.empty())
    http.Script(kGeo, Status(500));
  else
    Serve(kGeo, c.geo);

  // Taken after the row's own saved code is in place and before the decision, so whatever is new
  // later was written by the decision.
  std::set<std::string> before;
  for (const auto& [key, value] : store.Entries()) before.insert(key);

  Decide();
  // Holds for the refusing rows too: a country outside the list, or a geolocation service that
  // fails, is an answer and not an error.
  EXPECT_FALSE(Language::networdError);
  EXPECT_EQ(GameCenter::other_language, c.persian);
  // Checks whether the service was asked, not how many times.
  EXPECT_EQ(http.RequestsFor(kGeo) > 0, c.geoAsked);
  EXPECT_EQ(store.GetString("locate_set3", ""), c.storedAfter);
  EXPECT_EQ(store.HasKey("offline_json"), c.remembered);
  if (c.remembered) {
    // The kept text has to be valid JSON that still reads as a lan_detail, yet without the unknown
    // key that was served, so it cannot be a plain copy of the answer.
    const json kept = json::parse(store.GetString("offline_json", ""));
    EXPECT_FALSE(kept.contains("gogc"));
    EXPECT_EQ(ContentJson::FromJson<lan_detail>(kept.dump())->publish_version, "1.0");
  }
  // These two are the only keys the decision may add; the row's other expectations cover their
  // contents.
  before.insert({"locate_set3", "offline_json"});
  std::set<std::string> others;
  for (const auto& [key, value] : store.Entries())
    if (!before.count(key)) others.insert(key);
  EXPECT_EQ(others, std::set<std::string>{}) << "nothing else is written";
}

// The first row, traced: the stored "af" matches "IR,af", so the mode is granted, "AF" is saved
// and the service is not asked. With location_store false, a stored "us" is passed over, the
// service's "ir" matches whatever its case, and "us" stays saved. Being listed is not enough:
// "IRN" is in its row's list and is still refused, as it is not two ASCII letters. all_languages
// grants before the country step, so no request is made, while other_language grants even though
// the service was asked and said "US".
INSTANTIATE_TEST_SUITE_P(
    Language, Decision,
    ::testing::Values(
        DecisionCase{"AStoredCodeInLowerCaseNeedsNoRequest",
                     {{"location_store", true}, {"other_connection", true}}, "af", R"({"countryCode": "US"})",
                     true, false, "AF", false},
        DecisionCase{"WithoutLocationStoreTheServiceIsAskedAndNothingWritten",
                     {{"location_store", false}, {"other_connection", true}}, "us", R"({"countryCode": "ir"})",
                     true, true, "us", false},
        DecisionCase{"WithoutLocationStoreAStoredListedCodeCountsForNothing",
                     {{"location_store", false}, {"other_connection", true}}, "ir", R"({"countryCode": "US"})",
                     false, true, "ir", false},
        DecisionCase{"TheServicesCodeIsRemembered", {{"location_store", true}, {"other_connection", true}}, "",
                     R"({"countryCode": "IR"})", true, true, "IR", false},
        DecisionCase{"TheStoredPlaceholderIsNoCode", {{"location_store", true}, {"other_connection", true}}, "xx",
                     R"({"countryCode": "AF"})", true, true, "AF", false},
        DecisionCase{"AStoredTextThatIsNoCodeIsIgnored",
                     {{"location_store", true}, {"other_connection", true}, {"device_location", "IR,../gjs"}},
                     "../gjs", R"({"countryCode": "US"})", false, true, "../gjs", false},
        DecisionCase{"TheServiceNotAllowed", {{"location_store", true}, {"other_connection", false}}, "",
                     R"({"countryCode": "IR"})", false, false, "", false},
        DecisionCase{"TheServiceFails", {{"location_store", true}, {"other_connection", true}}, "", "", false, true,
                     "", false},
        DecisionCase{"ThreeLetters", {{"other_connection", true}, {"device_location", "IR,IRN"}}, "", R"({"countryCode": "IRN"})", false, true, "",
                     false},
        DecisionCase{"NotAsciiLetters", {{"other_connection", true}, {"device_location", "IR,ای"}}, "", R"({"countryCode": "ای"})", false, true, "",
                     false},
        DecisionCase{"AListEntryIsNoCodeToMatch", {{"other_connection", true}, {"device_location", "IR,"}}, "",
                     R"({"countryCode": ""})", false, true, "", false},
        DecisionCase{"ACodeOfTheWrongType", {{"other_connection", true}}, "", R"({"countryCode": 98})", false, true,
                     "", false},
        DecisionCase{"AnotherVersionLeavesOnlyTheCountryRule",
                     {{"publish_version", "0.9"}, {"all_languages", true}, {"once_checking", true},
                      {"other_connection", true}},
                     "", R"({"countryCode": "IR"})", true, true, "", false},
        DecisionCase{"AnotherVersionOutsideTheCountries",
                     {{"publish_version", "0.9"}, {"all_languages", true}, {"other_language", true},
                      {"other_connection", true}},
                     "", R"({"countryCode": "US"})", false, true, "", false},
        DecisionCase{"AllLanguagesIsRememberedWithoutACountryStep",
                     {{"all_languages", true}, {"once_checking", true}, {"other_connection", true}}, "",
                     R"({"countryCode": "US"})", true, false, "", true},
        DecisionCase{"OtherLanguageGrantsWhateverTheCountry",
                     {{"other_language", true}, {"once_checking", true}, {"other_connection", true}}, "",
                     R"({"countryCode": "US"})", true, true, "", true},
        DecisionCase{"NoCountryListNoCountryStep", {{"device_location", ""}, {"other_connection", true}}, "",
                     R"({"countryCode": "IR"})", false, false, "", false}),
    [](const auto& info) { return info.param.name; });

// One row of the fallback table: what each host answers and whether the decision then ends in an
// error.
struct HostCase {
  std::string name;
  // When false, the primary_host setting is emptied, and the test expects no request to the
  // primary at all.
  bool primaryConfigured;
  std::string primary;  // the primary's answer; empty: it fails
  std::string mirror;   // likewise
  bool error;
  // A host that fails logs "[EMPTY CONTENT!]"; one that answers with something that is not a
  // usable record logs "Exo". Empty means the log is not checked.
  std::string logged;   // a line the fallback logs
};

void PrintTo(const HostCase& c, std::ostream* os) { *os << c.name; }

class Hosts : public LanguageTest, public ::testing::WithParamInterface<HostCase> {};

TEST_P(Hosts, TheMirrorStandsInAndWithoutARecordTheDecisionFails) {
  const HostCase& c = GetParam();
  if (!c.primaryConfigured) settings.Set("primary_host", "");
  // Both hosts are scripted in each row, so a request to either gets a deliberate answer: a 404
  // for an empty body, the body itself otherwise.
  for (auto [host, body] : {std::pair{kPrimary, c.primary}, std::pair{kMirror, c.mirror}}) {
    if (body.empty())
      http.Script(std::string(host) + kRecord, Status(404));
    else
      Serve(std::string(host) + kRecord, body);
  }
  Decide();
  EXPECT_EQ(Language::networdError, c.error);
  // The usable record in this table is the granting one, so the mode is on exactly when there was
  // no error.
  EXPECT_EQ(GameCenter::other_language, !c.error) << "the mirror's record grants the Persian mode";
  EXPECT_EQ(http.RequestsFor(std::string(kPrimary) + kRecord), c.primaryConfigured ? 1 : 0);
  if (!c.logged.empty()) {
    // A minimum and not an exact count, because when both hosts go wrong each of them may log the
    // line.
    EXPECT_GE(LogCount(c.logged), 1);
  }
}

const std::string kGranting = R"({"publish_version": "1.0", "all_languages": true})";

// An answer can be valid JSON and still be no record: "[true]" is an array, "null" is no object,
// and "yes" is text where a boolean belongs. Each is treated like a host that failed, so the
// mirror is tried, and the error appears only when the mirror is no better.
INSTANTIATE_TEST_SUITE_P(
    Language, Hosts,
    ::testing::Values(HostCase{"PrimaryAnswers", true, kGranting, "", false, ""},
                      HostCase{"NoPrimaryInTheBuild", false, "", kGranting, false, ""},
                      HostCase{"PrimaryFails", true, "", kGranting, false, "[EMPTY CONTENT!]"},
                      HostCase{"PrimaryNotJson", true, "<html>", kGranting, false, "Exo"},
                      HostCase{"PrimaryOfTheWrongShape", true, R"({"all_languages": "yes"})", kGranting, false, "Exo"},
                      HostCase{"PrimaryAnArray", true, "[true]", kGranting, false, "Exo"},
                      HostCase{"BothFail", true, "", "", true, "[EMPTY CONTENT!]"},
                      HostCase{"BothUnreadable", true, "null", "{", true, "Exo"}),
    [](const auto& info) { return info.param.name; });

TEST_F(LanguageTest, TheRemoteConfigurationWaitsForTheDecisionAndSkipsTheOtherMode) {
  const std::string config = std::string(kPrimary) + "server/niso/niso_bazaar.json";
  Serve(config, json{{"new_message", {{"last_version", "Version 1.0"}, {"hint_game", 150}}}}.dump());
  Services::FirstLoad = false;
  // Cleared so that finding it true later shows that this update has finished loading.
  Services::loadMessageData = false;
  GameManager::Core->StartCoroutine(Services::ServerMessageUpdate());
  // Long enough for an update that did not wait to have sent its request.
  Frames(30);
  EXPECT_TRUE(Services::Loading());
  EXPECT_EQ(http.RequestsFor(config), 0) << "nothing is asked before the decision";

  GameCenter::other_language = true;  // the decision grants the Persian mode
  // Set after the mode, because this flag ends the wait and the update then reads which mode was
  // decided.
  Language::networdConnected = true;
  for (int i = 0; i < 10 * 60 && !Services::loadMessageData; ++i) Frame();
  EXPECT_TRUE(Services::loadMessageData);
  EXPECT_EQ(GameCenter::hint_org, 150);

  // Both passes have the Persian mode off; they differ only in whether the decision ended normally
  // or with an error.
  for (const bool error : {false, true}) {
    SCOPED_TRACE(error);
    // Lets the earlier update finish first, so that Loading() below speaks of the new one alone.
    for (int i = 0; i < 10 * 60 && Services::Loading(); ++i) Frame();
    // The first part of the test did fetch the configuration, so the count has to start again from
    // zero.
    http.ClearRequests();
    GameCenter::other_language = false;
    Language::networdConnected = false;
    Services::FirstLoad = false;
    GameManager::Core->StartCoroutine(Services::ServerMessageUpdate());
    Frames(5);
    // Set before networdConnected, so the waiting update sees the error as soon as its wait ends.
    Language::networdError = error;
    Language::networdConnected = true;
    // Two frames are enough because there is nothing to fetch; the update only has to notice the
    // flag and stop.
    Frames(2);
    EXPECT_FALSE(Services::Loading()) << "the other mode has no remote configuration, and a failed decision ends the wait";
    EXPECT_EQ(http.RequestsFor(config), 0);
  }
}

// --- the same decision over a real network path: the curl client, and the tree's own files served
// by loopback hosts ---

std::string TreeFile(const std::string& path) {
  // A file that cannot be opened yields an empty string and no exception, which is why the caller
  // asserts that both texts are not empty.
  std::ifstream in(std::filesystem::path(NISO_SOURCE_DIR) / "server" / path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(LanguageTest, TheServedRecordAndGeolocationAnswerGrantThePersianModeAndAreRemembered) {
  const std::string record = TreeFile("niso/niso_lan.json");
  const std::string country = TreeFile("geo/country.json");
  ASSERT_FALSE(record.empty());
  ASSERT_FALSE(country.empty());
  int geoRequests = 0;
  // The handlers hold references to the two texts and the counter, which are declared before the
  // server and so are destroyed after it.
  LoopbackServer host([&](httplib::Server& s) {
    s.Get("/server/niso/niso_lan.json", [&](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", kServerDate);
      res.set_content(record, "application/json");
    });
    s.Get("/server/geo/country.json", [&](const httplib::Request&, httplib::Response& res) {
      ++geoRequests;
      res.set_header("Date", kServerDate);
      res.set_content(country, "application/json");
    });
  });
  platform::CurlHttpClient curl;
  // The client is a local object, so the hub is pointed back at the fixture's fake after each
  // decision and keeps no pointer to it once the test returns.
  platform::ServiceHub::Get().http = &curl;
  // Nothing listens on this port, so the primary fails with a real connection error and the record
  // has to come from the mirror.
  settings.Set("primary_host", "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/");
  settings.Set("mirror_host", host.Url("/"));
  settings.Set("geolocation_url", host.Url("/server/geo/country.json"));
  // Taken from the served record itself, so the versions match whatever version the tree's file
  // carries.
  settings.Set("app_version", ContentJson::FromJson<lan_detail>(record)->publish_version);

  Decide();
  platform::ServiceHub::Get().http = &http;
  EXPECT_FALSE(Language::networdError);
  EXPECT_TRUE(GameCenter::other_language);
  // Exactly one request: the record leaves the choice to the country, and the store holds no code
  // yet.
  EXPECT_EQ(geoRequests, 1);
  EXPECT_EQ(store.GetString("locate_set3", ""), "IR");

  // The next start asks nobody for the country: the code was kept.
  GameCenter::other_language = false;
  platform::ServiceHub::Get().http = &curl;
  Decide();
  platform::ServiceHub::Get().http = &http;
  // The mode was switched off before the second run, so this true comes from the saved "IR" and
  // not from the first decision.
  EXPECT_TRUE(GameCenter::other_language);
  EXPECT_EQ(geoRequests, 1);
}

}  // namespace
