// Store pages and free coins through the program. In a window the desktop opens links with
// xdg-open: a recording one on the PATH shows what the player's browser would have been given.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ad_settings.h"
#include "app/rewards/free_coins_view.h"
#include "app/startup/update_button_view.h"
#include "makers_server.h"
#include "platform/sim/sim_ad_overlay.h"
#include "support/store_file.h"
#include "niso_run.h"

namespace {

using niso_test::fs::path;
using nlohmann::json;

constexpr const char* kInstagramPage = "https://instagram.example.com/niso.game";
constexpr const char* kOtherGame = "com.maker.other";
// The iPhone market decides the mode from the served language record: this one grants the Persian game.
const json kPersianEverywhere = {{"all_languages", true}};

class StorePagesFlow : public niso_test::NisoTest {
 protected:
  // A player past the level from which the comment entry shows (the built-in configuration's 10), who
  // has taken today's daily bonus and read the served welcome dialog: either would cover the menu
  // when a server answers.
  void PastTheSupportStart() {
    const json record = {{"lastCh", 2}, {"lastLv", 2}, {"curCh", 2}, {"curLv", 2}, {"allLv", 12}, {"lalv", 12}};
    const json served = niso_test::LoadJson(path(NISO_SOURCE_DIR) / "server/niso/niso_bazaar.json")["new_message"];
    ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"gjs", record.dump()},
                                                     {"tut", 2},
                                                     {"tut2", 1},
                                                     {"dtr", "2100-01-01T00:00:00Z"},
                                                     {"DialogServer", served["start_date"].get<std::string>()}}));
  }
  std::string Tap(const char* name) const { return std::string("tap ") + name + "\nwait 1\n"; }
  std::string Dump(const char* name = "end.json") const { return "dump " + (dir / name).string() + "\n"; }
  json Load(const char* name = "end.json") const { return niso_test::LoadJson(dir / name); }
  static bool Shown(const json& snap, const std::string& name) {
    for (const json& active : snap["active"])
      if (active == name) return true;
    return false;
  }

  // Runs the program in a window with a recording xdg-open first on the PATH, the snapshot at the
  // script's end in "end.json"; what xdg-open was given, a line a link.
  std::vector<std::string> RunWithXdgOpen(const std::string& script, const std::string& flags) {
    const path bin = dir / "bin", opened = dir / "opened.txt";
    niso_test::fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " << opened.string() << "\n";
    niso_test::fs::permissions(bin / "xdg-open", niso_test::fs::perms::owner_all);
    niso_test::fs::remove(opened);
    niso_test::fs::remove(dir / "end.json");
    std::ofstream(dir / "s.txt") << script + Dump();
    last = niso_test::RunCommand("PATH=" + bin.string() + ":$PATH " + NISO_BINARY + " " + flags + " --script " +
                                 (dir / "s.txt").string() + " --data-dir " + (dir / "data").string());
    EXPECT_EQ(last.status, 0) << last.output;
    // The desktop starts xdg-open without waiting for it: give the recorder as long as a few seconds
    // to write every link the game handed over.
    const json end = Load();
    const std::size_t handed = end.contains("links") ? end["links"].size() : 0;
    std::vector<std::string> lines;
    for (int tries = 0; tries < 100; ++tries) {
      lines.clear();
      std::ifstream in(opened);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (lines.size() >= handed) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return lines;
  }

  // The log lines of the last run that say how its links were opened, for a failure's message.
  std::string OpenerLog() const {
    std::istringstream in(last.output);
    std::string lines;
    for (std::string line; std::getline(in, line);)
      for (const char* mark : {"[App]", "[AppRate]", "[Device]", "sdl: cannot"})
        if (line.find(mark) != std::string::npos) lines += line + "\n";
    return lines;
  }

  niso_test::Result last;
};

TEST_F(StorePagesFlow, TheCommentEntryOpensTheMarketsPageWithXdgOpenAndPaysOnce) {
  struct Case {
    const char* market;
    std::string page;
  };
  for (const Case& c : {Case{"0", "https://bazaar.example.com/app/com.nodo3.niso/"},
                        Case{"2", "https://myket.example.com/app/com.nodo3.niso"}}) {
    SCOPED_TRACE(c.market);
    niso_test::fs::remove_all(dir / "data");
    PastTheSupportStart();
    const std::string script = "wait 3\n" + Tap(FreeCoinsView::kButton) + Tap(FreeCoinsView::kComment) +
                               "answer ok\nwait 2\n" + Tap(FreeCoinsView::kComment);
    const std::vector<std::string> opened =
        RunWithXdgOpen(script, std::string("--offline --country ir --seed 3 --market ") + c.market);
    EXPECT_EQ(opened, (std::vector<std::string>{c.page, c.page})) << OpenerLog();
    const json end = Load();
    EXPECT_EQ(end["store"]["rateOk"], "1");
  }
}

// The game's store page (the new-version button, shown when the served configuration names another
// version) and its comment page (the free-coins entry) in each market. The desktop has no store app:
// the local stores' plugin calls fail and their web pages open instead.
TEST_F(StorePagesFlow, EveryMarketOpensTheGamesPageAndCommentPageWithXdgOpen) {
  const niso_test::MakersServer server(json::object({{"last_version", "Version 9.9"}}), kPersianEverywhere);
  struct Case {
    const char* market;
    std::string app, comment;
    std::vector<std::string> refused;  // the plugin calls that failed, in the log
  };
  const std::string bazaar = "https://bazaar.example.com/app/com.nodo3.niso/";
  const std::string myket = "https://myket.example.com/app/com.nodo3.niso";
  const std::string market = "market://details?id=com.nodo3.niso";
  for (const Case& c : {Case{"0", bazaar, bazaar, {"ViewApp(com.nodo3.niso)", "LaunchBazaarComments(com.nodo3.niso)"}},
                        Case{"1", market, market, {"ViewCustom(" + market + ")"}},
                        Case{"2", myket, myket, {"MyketViewApp(com.nodo3.niso)", "LaunchMyketComments(com.nodo3.niso)"}},
                        Case{"3", market, market, {}}}) {
    SCOPED_TRACE(c.market);
    niso_test::fs::remove_all(dir / "data");
    PastTheSupportStart();
    const std::string script = "wait 3\n" + Tap(UpdateButtonView::kButton) + Tap(FreeCoinsView::kButton) +
                               Tap(FreeCoinsView::kComment);
    const std::vector<std::string> opened =
        RunWithXdgOpen(script, std::string("--country ir --seed 3 --market ") + c.market + server.Flag());
    EXPECT_EQ(opened, (std::vector<std::string>{c.app, c.comment})) << OpenerLog();
    for (const std::string& call : c.refused)
      EXPECT_NE(last.output.find("no store app on the desktop: " + call), std::string::npos) << call;
    EXPECT_EQ(Load()["store"]["rateOk"], "1");
  }
}

// A package text that is no package id, in the build or from the server, opens no page and pays
// nothing: not the game's own pages, not the named game's, and the key it names is left alone.
TEST_F(StorePagesFlow, AHostilePackageTextOpensNothingWithXdgOpen) {
  const niso_test::MakersServer server(
      json::object({{"last_version", "Version 9.9"}, {"other_game_support", true}, {"other_game_package", "coins"}}),
      kPersianEverywhere);
  struct Case {
    const char* market;
    std::string package;
  };
  for (const Case& c : {Case{"0", "com.nodo3.niso/../../evil"}, Case{"0", "com.nodo3.niso&id=evil"},
                        Case{"1", "com.nodo3.niso; touch /tmp/evil"}, Case{"2", "coins"},
                        Case{"3", "javascript:open('http://evil.example.com')"}, Case{"3", "evil.example.com/http"}}) {
    SCOPED_TRACE(std::string(c.market) + " " + c.package);
    niso_test::fs::remove_all(dir / "data");
    PastTheSupportStart();
    const std::string settings =
        niso_test::WithSettings(dir, "build.json", [&](json& build) { build["package_name"] = c.package; });
    const std::string script = "wait 3\n" + Dump("before.json") + Tap(UpdateButtonView::kButton) +
                               Tap(FreeCoinsView::kButton) + Tap(FreeCoinsView::kComment) +
                               Tap(FreeCoinsView::kOtherGame);
    const std::vector<std::string> opened =
        RunWithXdgOpen(script, std::string("--country ir --seed 3 --market ") + c.market + server.Flag() + settings);
    EXPECT_TRUE(opened.empty()) << opened.front() << "\n" << OpenerLog();
    const json before = Load("before.json"), end = Load();
    EXPECT_EQ(end["coins"], before["coins"]);
    EXPECT_FALSE(end["store"].contains("rateOk"));
    EXPECT_TRUE(end["links"].empty()) << end["links"];
  }
}

TEST_F(StorePagesFlow, FreeCoinsThroughTheDriver) {
  PastTheSupportStart();
  const std::string script = "wait 3\n" + Tap(FreeCoinsView::kButton) + "dump " + (dir / "before.json").string() +
                             "\n" + Tap(FreeCoinsView::kComment) + "answer ok\nwait 2\n" + Tap(FreeCoinsView::kComment) +
                             Dump();
  const niso_test::Result r = Niso(script, "--headless --offline --country ir --seed 3");
  ASSERT_EQ(r.status, 0) << r.output;
  const json before = niso_test::LoadJson(dir / "before.json"), end = Load();
  EXPECT_EQ(end["coins"].get<int>() - before["coins"].get<int>(), 120) << "one hint's coins, once";
  EXPECT_EQ(end["links"].size(), 2u);

  // Offline, the video entry says so instead of playing.
  const niso_test::Result video =
      Niso("wait 3\n" + Tap(FreeCoinsView::kButton) + Tap(FreeCoinsView::kVideo) + Dump(),
           "--headless --offline --country ir --seed 3");
  ASSERT_EQ(video.status, 0) << video.output;
  EXPECT_EQ(Load()["dialog"]["text"], "برای دریافت جایزه باید به اینترنت متصل شوید");
}

// Every free-coins entry shown: the maker's configuration served with the follow and both install
// entries switched on, the second naming a game of another maker.
class FreeCoinsFlow : public StorePagesFlow {
 protected:
  void SetUp() override {
    StorePagesFlow::SetUp();
    PastTheSupportStart();
  }
  // A headless run of `script` on the menu; the snapshot at its end.
  json Run(const std::string& script, const std::string& flags = "") {
    const niso_test::Result r =
        Niso("wait 3\n" + script + Dump(), "--headless --country ir --seed 3" + server.Flag() + flags);
    EXPECT_EQ(r.status, 0) << r.output;
    return Load();
  }
  // Installs `packages` on the desktop's stand-in device.
  std::string Installed(const std::vector<std::string>& packages) {
    return niso_test::WithSettings(dir, "build.json", [&](json& build) { build["installed_packages"] = packages; });
  }
  // Opens the panel; the snapshot "before.json" shows it.
  std::string Panel() const { return Tap(FreeCoinsView::kButton) + Dump("before.json"); }
  int Coins(const char* snapshot) const { return Load(snapshot)["coins"]; }

  niso_test::MakersServer server{json::object({{"instagram_support", true},
                                               {"pelko_support", true},
                                               {"other_game_support", true},
                                               {"other_game_package", kOtherGame},
                                               {"other_game_name", "نمونه"}})};
};

// The page opens (both presses of a double press), the player goes to it, and the coins come when
// the game is back; a later follow opens the page again and pays nothing.
TEST_F(FreeCoinsFlow, TheFollowPaysOneHintWhenThePlayerComesBackAndOnlyOnce) {
  const std::string press = std::string("tap ") + FreeCoinsView::kInstagram + "\n";
  const std::string away = "pause\nwait 3\n";
  const json end = Run(Panel() + press + press + "wait 2\n" + Dump("beside.json") + away + Dump("away.json") +
                       "resume\nwait 1\n" + Dump("back.json") + "answer ok\nwait 1\n" + press + away +
                       "resume\nwait 2\n");
  const json before = Load("before.json"), back = Load("back.json");
  // One hint at its full price: a hint offer lowers what a hint costs, not what the follow pays.
  const int hint = before["config"]["hint_game"];
  ASSERT_GT(hint, 0);
  EXPECT_EQ(Coins("beside.json"), Coins("before.json")) << "nothing while the game never left the screen";
  EXPECT_EQ(Coins("away.json"), Coins("before.json")) << "nothing while the player is in the other app";
  EXPECT_EQ(Coins("back.json"), Coins("before.json") + hint) << "one hint's coins, once for the double press";
  EXPECT_EQ(back["dialog"]["title"], "دریافت جایزه");
  EXPECT_EQ(back["dialog"]["text"], "تبریک!\nجایزه اینستاگرام را گرفتی");
  EXPECT_EQ(back["store"]["folIns"], "12");
  EXPECT_TRUE(Shown(before, FreeCoinsView::kFollowBadge));
  EXPECT_FALSE(Shown(back, FreeCoinsView::kFollowBadge)) << "the entry no longer offers a reward";
  EXPECT_EQ(end["coins"], back["coins"]) << "the second follow pays nothing";
  EXPECT_FALSE(end["dialog"]["open"].get<bool>());
  EXPECT_EQ(end["links"], json::array({kInstagramPage, kInstagramPage, kInstagramPage}));
}

TEST_F(FreeCoinsFlow, AVideoWatchedToItsEndPaysFortyCoins) {
  const std::string close = platform::SimAdOverlay::kCloseName;
  const json end = Run(Panel() + "tap " + FreeCoinsView::kVideo + "\nuntil " + close + " 5\nwait 6\ntap " + close +
                       "\nwait 2\n");
  EXPECT_EQ(end["coins"].get<int>(), Coins("before.json") + 40);
  EXPECT_EQ(end["dialog"]["title"], "سکه رایگان");
  EXPECT_EQ(end["dialog"]["text"], "تبریک!\nجایزه را گرفتی");
  EXPECT_EQ(end["ads"]["videosWatched"], 1);
  std::ifstream events(dir / "data/analytics.jsonl");
  int paid = 0;
  for (std::string line; std::getline(events, line);) paid += line.find("\"FREE_COINS\"") != std::string::npos;
  EXPECT_EQ(paid, 1);
}

// The installed game pays at the press, once; the one not installed yet waits at the store mark and
// pays at the first menu visit after its installation, once.
TEST_F(FreeCoinsFlow, AnInstalledGamePaysOnceAndOneInstalledLaterAtTheNextMenuVisit) {
  const std::string pelko = Tap(FreeCoinsView::kPelko), other = Tap(FreeCoinsView::kOtherGame);
  const json first =
      Run(Panel() + pelko + Dump("paid.json") + "answer ok\nwait 1\n" + pelko + other, Installed({"com.nodo3.pelko"}));
  const json paid = Load("paid.json");
  const int hint = Load("before.json")["config"]["hint_game"];
  EXPECT_EQ(paid["coins"].get<int>(), Coins("before.json") + hint);
  EXPECT_EQ(paid["dialog"]["text"], "تبریک!\nجایزه نصب بازی پلکو");
  EXPECT_EQ(paid["store"]["pelOk"], "12");
  EXPECT_EQ(first["coins"], paid["coins"]) << "a second press pays nothing, nor does a game not installed";
  EXPECT_EQ(first["store"][kOtherGame], "10");
  EXPECT_FALSE(first["dialog"]["open"].get<bool>());
  const std::string pelkoPage = "https://bazaar.example.com/app/com.nodo3.pelko/";
  EXPECT_EQ(first["links"], json::array({pelkoPage, pelkoPage, "https://bazaar.example.com/app/com.maker.other/"}));

  const std::string both = Installed({"com.nodo3.pelko", kOtherGame});
  const json later = Run("", both);
  EXPECT_EQ(later["coins"].get<int>(), first["coins"].get<int>() + hint);
  EXPECT_EQ(later["dialog"]["text"], "تبریک!\nجایزه نصب بازی نمونه");
  EXPECT_EQ(later["store"][kOtherGame], "12");
  EXPECT_EQ(Run("", both)["coins"], later["coins"]);
}

}  // namespace
