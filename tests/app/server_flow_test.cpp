// The real game, headless, against the maker's server tree served by nginx (scripts/serve).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ads/banner_panel_view.h"
#include "app/assist/hint_buttons_view.h"
#include "app/core/message_panel_view.h"
#include "app/startup/update_button_view.h"
#include "niso_run.h"
#include "platform/curl/curl_http_client.h"
#include "platform/settings.h"
#include "support/nginx_server.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using niso_test::LoadJson;

bool Active(const json& snap, const std::string& name) {
  for (const auto& n : snap["active"])
    if (n == name) return true;
  return false;
}

// A copy of the server tree that the test edits while nginx serves it.
class ServerFlow : public niso_test::NisoTest {
 protected:
  void SetUp() override {
    NisoTest::SetUp();
    fs::copy(fs::path(NISO_SOURCE_DIR) / "server", dir / "server", fs::copy_options::recursive);
    server = std::make_unique<niso_test::NginxServer>(dir / "server");
  }
  void TearDown() override {
    server.reset();
    NisoTest::TearDown();
  }

  // Changes the new record of the bazaar file in place.
  void Edit(const json& changes) {
    const fs::path file = dir / "server/niso/niso_bazaar.json";
    json config = LoadJson(file);
    config["new_message"].update(changes);
    std::ofstream(file) << config.dump(2);
  }
  niso_test::Result Play(const std::string& script) {
    return Niso(script, "--headless --country ir --host " + server->primary() + " --mirror-host " + server->mirror());
  }
  // The Date nginx sends now, as Unix seconds.
  std::int64_t ServerNow() {
    platform::CurlHttpClient http;
    const platform::HttpResponse r = http.GetBlocking(server->primary() + "server/niso/niso_bazaar.json");
    const auto date = r.headers.Find("Date");
    return date ? platform::ParseHttpDate(*date).value_or(0) : 0;
  }

  std::unique_ptr<niso_test::NginxServer> server;
};

TEST_F(ServerFlow, TheBootReadsTheServedFileAndItsDialogShowsOnTwoLoadsOfThree) {
  Edit({{"hint_game", 150},
        {"hint_offer_active", false},
        {"enabled", true},
        {"replay", 2},
        {"message_id", "open_url"},
        {"message_title", "خبر تازه"},
        {"message_file", "message_welcome.txt"},
        {"button_event", "https://niso.example.com/news"},
        {"start_date", "2026-01-01T00:00:00Z"},
        {"end_date", "2099-01-01T00:00:00Z"}});
  std::ifstream messageFile(dir / "server/niso/message_welcome.txt");
  const std::string message((std::istreambuf_iterator<char>(messageFile)), {});

  // Three loads: at boot (a fresh player starts on level 1, whose tutorial the dialog waits for), and
  // on two visits of the menu. The first visit of the menu also shows the served promotion banner once
  // the dialog is answered, which the player closes.
  const std::int64_t before = ServerNow();
  const niso_test::Result run = Play(
      "wait 4\ntap Tutorial_0/Close\nuntil OkButton 5\nwait 1\ndump " + (dir / "visit1.json").string() +
      "\nanswer ok\nwait 0.5\ntap MenuButton\nwait 4\n"
      "dump " + (dir / "visit2.json").string() +
      "\nanswer ok\nwait 0.5\nuntil BannerClose\ndump " + (dir / "banner.json").string() +
      "\ntap BannerClose\nwait 0.5\ntap PlayButton\nuntil Tutorial_0/Close\ntap Tutorial_0/Close\nwait 0.5\ntap MenuButton\nwait 4\n"
      "dump " + (dir / "visit3.json").string() + "\n");
  ASSERT_EQ(run.status, 0) << run.output;

  const json first = LoadJson(dir / "visit1.json");
  EXPECT_EQ(first["scene"], "Level");
  EXPECT_EQ(first["config"]["source"], "primary");
  EXPECT_EQ(first["config"]["hint_game"], 150);
  const auto served = platform::ParseTimeOption(first["config"]["serverDate"].get<std::string>());
  ASSERT_TRUE(served);
  EXPECT_NEAR(static_cast<double>(*served), static_cast<double>(before), 5) << "the clock is nginx's Date";
  ASSERT_TRUE(first["dialog"]["open"]);
  EXPECT_EQ(first["dialog"]["title"], "خبر تازه");
  EXPECT_EQ(first["dialog"]["text"], message);

  const json second = LoadJson(dir / "visit2.json");
  EXPECT_EQ(second["scene"], "Menu");
  EXPECT_TRUE(second["dialog"]["open"]) << "replay 2 clears the answered mark on the second load";
  EXPECT_EQ(second["hintPrice"], 150);
  EXPECT_EQ(second["links"], json::array({"https://niso.example.com/news"}));
  EXPECT_FALSE(Active(second, BannerPanelView::kPanel)) << "one panel at a time: the banner waits for the dialog";
  const json banner = LoadJson(dir / "banner.json");
  EXPECT_FALSE(banner["dialog"]["open"]);
  EXPECT_FALSE(banner["ads"]["banner"].get<std::string>().empty()) << "the snapshot names the promoted app";

  const json third = LoadJson(dir / "visit3.json");
  EXPECT_EQ(third["scene"], "Menu");
  EXPECT_FALSE(third["dialog"]["open"]) << "answered, and not cleared on the third";
  EXPECT_EQ(third["links"], json::array({"https://niso.example.com/news", "https://niso.example.com/news"}));
}

// The files as shipped: a new player is welcomed by the served dialog once, not again on the next
// load nor at the next start, and gets the hint discount offer for its three days.
TEST_F(ServerFlow, TheShippedFilesWelcomeANewPlayerOnceAndOfferADiscountForThreeDays) {
  const json served = LoadJson(dir / "server/niso/niso_bazaar.json")["new_message"];
  const auto at = [this](const std::string& name) { return (dir / (name + ".json")).string(); };
  // The welcome waits for the first level's tutorial.
  niso_test::Result run = Play("wait 4\ntap Tutorial_0/Close\nuntil OkButton 5\nwait 1\ndump " + at("level") +
                               "\nanswer ok\nwait 0.5\ntap MenuButton\nwait 4\ndump " + at("menu") + "\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const json level = LoadJson(at("level"));
  EXPECT_EQ(level["scene"], "Level");
  ASSERT_TRUE(level["dialog"]["open"]);
  EXPECT_EQ(level["dialog"]["title"], served["message_title"]);
  EXPECT_TRUE(level["offer"]["shown"]);
  EXPECT_EQ(level["offer"]["discount"], served["hint_offer_discount"]);
  EXPECT_EQ(level["hintPrice"], 120 * (100 - served["hint_offer_discount"].get<int>()) / 100);
  const json offer = json::parse(level["store"]["offst"].get<std::string>());
  EXPECT_EQ(offer["id"], served["hint_offer_id"]);
  const auto ends = platform::ParseTimeOption(offer["date"].get<std::string>());
  const auto loaded = platform::ParseTimeOption(level["config"]["serverDate"].get<std::string>());
  ASSERT_TRUE(ends && loaded);
  EXPECT_NEAR(static_cast<double>(*ends - *loaded), 3 * 24 * 3600, 10) << "three days from the first load";

  const json menu = LoadJson(at("menu"));
  EXPECT_EQ(menu["scene"], "Menu");
  EXPECT_EQ(menu["config"]["source"], "primary") << "loaded again";
  EXPECT_FALSE(menu["dialog"]["open"]) << "answered once";
  EXPECT_EQ(menu["store"]["DialogServer"], served["start_date"]);

  run = Play("wait 4\ndump " + at("again") + "\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const json again = LoadJson(at("again"));
  EXPECT_FALSE(again["dialog"]["open"]) << "nor at the next start";
  EXPECT_EQ(again["hintPrice"], level["hintPrice"]) << "the offer runs on";
}

TEST_F(ServerFlow, ANewerVersionOnTheServerShowsTheUpdateButton) {
  Edit({{"enabled", false}});
  const std::string dump = (dir / "menu.json").string();
  const std::string toTheMenu = "wait 3\ntap Tutorial_0/Close\nwait 0.5\ntap MenuButton\nwait 3\ndump " + dump + "\n";
  niso_test::Result run = Play(toTheMenu);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(LoadJson(dump)["scene"], "Menu");
  EXPECT_FALSE(Active(LoadJson(dump), UpdateButtonView::kButton));

  Edit({{"last_version", "Version 9.9"}});
  run = Play(toTheMenu);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Active(LoadJson(dump), UpdateButtonView::kButton));
}

// A served discount of 30 % for a minute: the hint costs 84 instead of 120 while the panel beside
// the hint counts down, and the full price once it has run out; the ended offer is kept.
TEST_F(ServerFlow, AServedHintOfferDiscountsTheHintUntilItsCountdownEnds) {
  Edit({{"enabled", false},
        {"hint_offer_active", true},
        {"hint_offer_id", "spring"},
        {"hint_offer_discount", 30},
        {"hint_offer_time", 60},
        {"hint_show_timer", true}});
  const auto at = [this](const std::string& name) { return (dir / (name + ".json")).string(); };
  niso_test::Result run = Play("wait 3\ntap Tutorial_0/Close\nwait 0.5\ndump " + at("start") + "\nwait 5\ndump " +
                               at("later") + "\nwait 61\ndump " + at("over") + "\n");
  ASSERT_EQ(run.status, 0) << run.output;

  const json start = LoadJson(at("start"));
  EXPECT_EQ(start["scene"], "Level");
  EXPECT_EQ(start["hintPrice"], 84);
  EXPECT_TRUE(start["offer"]["shown"]);
  EXPECT_EQ(start["offer"]["discount"], 30);
  EXPECT_TRUE(Active(start, HintButtonsView::kHintOffer));
  const json later = LoadJson(at("later"));
  EXPECT_EQ(later["hintPrice"], 84);
  const std::string first = start["offer"]["countdown"];
  const std::string second = later["offer"]["countdown"];
  ASSERT_EQ(first.size(), 5u) << first;
  EXPECT_LT(second, first) << "mm:ss text falls as the offer runs";
  EXPECT_GE(first, "00:55");

  const json over = LoadJson(at("over"));
  EXPECT_EQ(over["hintPrice"], 120);
  EXPECT_FALSE(over["offer"]["shown"]);
  EXPECT_EQ(over["offer"]["discount"], 0);
  const json saved = json::parse(over["store"]["offst"].get<std::string>());
  EXPECT_EQ(saved["id"], "spring");
  EXPECT_TRUE(saved["endTime"]);

  run = Play("wait 3\ndump " + at("again") + "\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const json again = LoadJson(at("again"));
  EXPECT_EQ(again["hintPrice"], 120) << "the same offer id does not start over";
  EXPECT_TRUE(json::parse(again["store"]["offst"].get<std::string>())["endTime"]);
  EXPECT_FALSE(again["offer"]["shown"]);
}

// The iPhone market decides the mode from the served language record: the tree's own record grants
// the Persian mode only to its countries, and the build asks no geolocation service.
TEST_F(ServerFlow, TheIphoneMarketPlaysTheEnglishLevelsUnlessTheRecordGrantsPersian) {
  const std::string flags = "--headless --market 3 --country us --host " + server->primary() + " --mirror-host " +
                            server->mirror();
  const std::string start = "wait 1\ntap ConsentAccept\ntap ConsentStart\nuntil RearrangeButton\n";
  niso_test::Result run = Niso(start + "dump " + (dir / "english.json").string() + "\n", flags);
  ASSERT_EQ(run.status, 0) << run.output;
  const json english = LoadJson(dir / "english.json");
  EXPECT_EQ(english["scene"], "LevelEnglish");
  EXPECT_EQ(english["language"], "other");
  EXPECT_EQ(english["config"]["source"], "") << "the other mode has no remote configuration";
  ASSERT_FALSE(english["rows"].empty());

  // The terms stay accepted; every row of the level, swiped, solves it and saves the other progress.
  std::string swipes = "until Canvas/Tutorial_0/Close\ntap Canvas/Tutorial_0/Close\nwait 3\n";
  for (const auto& row : english["rows"]) {
    const std::string word = row["word"];
    for (char c : word) ASSERT_TRUE(c >= 'a' && c <= 'z') << word;
    swipes += "swipe " + word + "\nwait 0.8\n";
  }
  run = Niso(swipes + "until NextLevelButton\ndump " + (dir / "solved.json").string() + "\n", flags);
  ASSERT_EQ(run.status, 0) << run.output;
  const json solved = LoadJson(dir / "solved.json");
  for (const auto& row : solved["rows"]) EXPECT_TRUE(row["found"]) << row["word"];
  ASSERT_TRUE(solved["store"].contains("gjs_e"));
  EXPECT_EQ(json::parse(solved["store"]["gjs_e"].get<std::string>())["lalv"], 2);
  EXPECT_FALSE(solved["store"].contains("gjs"));

  // A record that grants every device the Persian mode, and a new player: the Persian first level.
  const fs::path record = dir / "server/niso/niso_lan.json";
  json lan = LoadJson(record);
  lan["all_languages"] = true;
  std::ofstream(record) << lan.dump(2);
  fs::remove_all(dir / "data");
  run = Niso(start + "dump " + (dir / "persian.json").string() + "\n", flags);
  ASSERT_EQ(run.status, 0) << run.output;
  const json persian = LoadJson(dir / "persian.json");
  EXPECT_EQ(persian["scene"], "Level");
  EXPECT_EQ(persian["language"], "persian");
  EXPECT_TRUE(persian["store"].contains("offline_json")) << "remembered for the next start";
}

}  // namespace
