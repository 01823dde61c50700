// The hint discount offer of the real program headless, against an in-process server whose Date the
// test sets: the offer ends by the server's date, once and for good, however the device clock runs.
#include <time.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "niso_run.h"
#include "support/dated_config_server.h"
#include "support/store_file.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using niso_test::IsoUtc;

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kYear = 365 * 24 * kHour;
// 2030-03-10 23:00 UTC.
constexpr std::int64_t kServerNow = 1899414000;
constexpr int kHintPrice = 120;

// "2030-03-11T00:00:00Z" as Unix seconds; 0 when it does not read.
std::int64_t UnixOf(const std::string& iso) {
  std::tm tm{};
  const char* end = strptime(iso.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm);
  return end && !*end ? timegm(&tm) : 0;
}

class HintOfferFlow : public niso_test::NisoTest {
 protected:
  // A player at running level 9, every tutorial seen, the day's bonus taken; a copy of the maker's
  // configuration files to serve.
  void SetUp() override {
    NisoTest::SetUp();
    const json record = {{"lastCh", 1}, {"lastLv", 9}, {"curCh", 1}, {"curLv", 9}, {"allLv", 9}, {"lalv", 9}};
    ASSERT_TRUE(niso_test::WriteKeys(
        dir / "data", {{"gjs", record.dump()}, {"tut", 2}, {"tut2", 1}, {"dtr", "2100-01-01T00:00:00Z"}}));
    fs::copy(fs::path(NISO_SOURCE_DIR) / "server/niso", dir / "niso");
    ASSERT_TRUE(niso_test::WriteKeys(dir / "data", niso_test::WelcomeRead(NISO_SOURCE_DIR)));
    server = std::make_unique<niso_test::DatedConfigServer>(dir / "niso", kServerNow);
  }

  // A 50 % offer in both records of the served file.
  void Serve(const json& offer) {
    const fs::path file = dir / "niso/niso_bazaar.json";
    json config = niso_test::LoadJson(file);
    for (const char* record : {"new_message", "old_message"}) {
      config[record].update({{"hint_offer_active", true}, {"hint_offer_discount", 50}, {"hint_show_timer", true}});
      config[record].update(offer);
    }
    std::ofstream(file) << config.dump(2);
  }

  // One start on the server's date `date` and the device clock `device`, onto the level screen.
  json Level(std::int64_t date, std::int64_t device) {
    server->date = date;
    const std::string end = (dir / "level.json").string();
    const niso_test::Result r = Niso("wait 3\ntap PlayButton\nwait 3\ndump " + end + "\n",
                                     "--headless --country ir --seed 3 --host " + server->Url() + " --now " +
                                         IsoUtc(device));
    EXPECT_EQ(r.status, 0) << r.output;
    const json snap = niso_test::LoadJson(end);
    EXPECT_EQ(snap["scene"], "Level");
    EXPECT_EQ(snap["config"]["source"], "primary");
    return snap;
  }
  static json Saved(const json& snap) { return json::parse(snap["store"].value("offst", std::string("{}"))); }

  std::unique_ptr<niso_test::DatedConfigServer> server;
};

// An end in 2100: the countdown holds its decades, and the offer runs.
TEST_F(HintOfferFlow, AnEndDecadesAheadRunsItsCountdown) {
  Serve({{"hint_offer_id", "far"}, {"hint_date_support", true}, {"hint_offer_date", "2100-01-01T00:00:00Z"},
         {"hint_offer_time", 60}});
  const json level = Level(kServerNow, kServerNow);
  EXPECT_EQ(level["offer"]["discount"], 50);
  EXPECT_EQ(level["hintPrice"], kHintPrice / 2);
  EXPECT_TRUE(level["offer"]["shown"].get<bool>());
  // 611953 hours from the start to the end, less the seconds played.
  EXPECT_EQ(level["offer"]["countdown"].get<std::string>().substr(0, 10), "611952:59:");
  EXPECT_FALSE(Saved(level).value("endTime", true));
}

// An hour's offer first heard with the device clock a year ahead, then the clock put right and set
// back: it ends an hour after the server's date, and stays ended.
TEST_F(HintOfferFlow, TheOfferEndsByTheServersDateAndStaysEnded) {
  Serve({{"hint_offer_id", "hour"}, {"hint_date_support", false}, {"hint_offer_time", kHour}});
  struct Start {
    const char* name;
    std::int64_t date, device;
    int discount;
  };
  const Start starts[] = {
      {"heard with the device a year ahead", kServerNow, kServerNow + kYear, 50},
      {"two hours on", kServerNow + 2 * kHour, kServerNow + 2 * kHour, 0},
      {"the clocks set back", kServerNow + kHour / 2, kServerNow, 0},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.name);
    const json level = Level(start.date, start.device);
    EXPECT_EQ(level["offer"]["discount"], start.discount);
    EXPECT_EQ(level["hintPrice"], kHintPrice * (100 - start.discount) / 100);
    const json saved = Saved(level);
    const std::int64_t end = UnixOf(saved.value("date", std::string()));
    EXPECT_GE(end, kServerNow + kHour) << "an hour from the server's date";
    EXPECT_LE(end, kServerNow + kHour + 60);
    EXPECT_EQ(saved.value("endTime", false), start.discount == 0) << "ended, and saved so";
  }
}

}  // namespace
