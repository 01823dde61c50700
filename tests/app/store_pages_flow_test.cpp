// Store pages and free coins through the program. In a window the desktop opens links with
// xdg-open: a recording one on the PATH shows what the player's browser would have been given.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/rewards/free_coins_view.h"
#include "support/store_file.h"
#include "niso_run.h"

namespace {

using niso_test::fs::path;

class StorePagesFlow : public niso_test::NisoTest {
 protected:
  // A player past the level from which the comment entry shows (the built-in configuration's 10).
  void PastTheSupportStart() {
    const nlohmann::json record = {{"lastCh", 2}, {"lastLv", 2}, {"curCh", 2}, {"curLv", 2}, {"allLv", 12}, {"lalv", 12}};
    ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"gjs", record.dump()}, {"tut", 2}, {"tut2", 1}}));
  }
  std::string Tap(const char* name) const { return std::string("tap ") + name + "\nwait 1\n"; }
  std::string Dump() const { return "dump " + (dir / "end.json").string() + "\n"; }
  nlohmann::json End() const { return niso_test::LoadJson(dir / "end.json"); }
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
    const path bin = dir / "bin", opened = dir / "opened.txt";
    niso_test::fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " << opened.string() << "\n";
    niso_test::fs::permissions(bin / "xdg-open", niso_test::fs::perms::owner_all);
    niso_test::fs::remove(opened);
    const std::string script = "wait 3\n" + Tap(FreeCoinsView::kButton) + Tap(FreeCoinsView::kComment) +
                               "answer ok\nwait 2\n" + Tap(FreeCoinsView::kComment) + Dump();
    std::ofstream(dir / "s.txt") << script;
    const niso_test::Result r = niso_test::RunCommand(
        "PATH=" + bin.string() + ":$PATH " + NISO_BINARY + " --offline --country ir --seed 3 --market " + c.market +
        " --script " + (dir / "s.txt").string() + " --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(opened);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), c.page + "\n" + c.page + "\n");
    const nlohmann::json end = End();
    EXPECT_EQ(end["store"]["rateOk"], "1");
  }
}

TEST_F(StorePagesFlow, FreeCoinsThroughTheDriver) {
  PastTheSupportStart();
  const std::string script = "wait 3\n" + Tap(FreeCoinsView::kButton) + "dump " + (dir / "before.json").string() +
                             "\n" + Tap(FreeCoinsView::kComment) + "answer ok\nwait 2\n" + Tap(FreeCoinsView::kComment) +
                             Dump();
  const niso_test::Result r = Niso(script, "--headless --offline --country ir --seed 3");
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json before = niso_test::LoadJson(dir / "before.json"), end = End();
  EXPECT_EQ(end["coins"].get<int>() - before["coins"].get<int>(), 120) << "one hint's coins, once";
  EXPECT_EQ(end["links"].size(), 2u);

  // Offline, the video entry says so instead of playing.
  const niso_test::Result video =
      Niso("wait 3\n" + Tap(FreeCoinsView::kButton) + Tap(FreeCoinsView::kVideo) + Dump(),
           "--headless --offline --country ir --seed 3");
  ASSERT_EQ(video.status, 0) << video.output;
  EXPECT_EQ(End()["dialog"]["text"], "برای دریافت جایزه باید به اینترنت متصل شوید");
}

}  // namespace
