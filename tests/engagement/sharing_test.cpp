// Shares: the invitation text from the served or built-in parts, the screenshot files and their
// counter, and what a failed capture or share sheet leaves behind.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/game_center.h"
#include "engagement/game_shared.h"
#include "platform/doubles/recording_analytics.h"
#include "platform/doubles/recording_share_sheet.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/temp_dir.h"
#include "platform/settings.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kOffline = "https://niso.example.com/download";

class Sharing : public GameFixture {
 protected:
  // The hub keeps pointers to this fixture's members, so they are set anew for each test. The
  // component is created last, once the settings and both doubles are in place.
  void SetUp() override {
    GameFixture::SetUp();
    engine::Resources::SetRoot(NISO_ASSETS_DIR);
    settings.Set("data_dir", dir.path().string());
    settings.Set("share_offline_url", kOffline);
    platform::ServiceHub& hub = platform::ServiceHub::Get();
    hub.settings = &settings;
    hub.events = &analytics;
    hub.share = &sheet;
    GameCenter::ShareTEXT.clear();
    GameCenter::ShareURL.clear();
    shared = &engine->scenes().active()->CreateObject("Shared").AddComponent<GameShared>();
  }
  // The served text and link are static and would otherwise carry over into the next test.
  void TearDown() override {
    GameCenter::ShareTEXT.clear();
    GameCenter::ShareURL.clear();
    GameFixture::TearDown();
  }
  // Runs a share to its end.
  void Finish() {
    // At most 60 frames are run, so a share that never ends fails the assertion below instead of
    // hanging the run.
    for (int i = 0; i < 60 && shared->Sharing(); ++i) Frames(1);
    ASSERT_FALSE(shared->Sharing());
  }
  // Collects the parameter names, not the values, of the "Share" events in the order they were
  // recorded: the outcome of a share is sent as a name such as SHARE_LEVEL.
  std::vector<std::string> ShareEvents() const {
    std::vector<std::string> out;
    for (const auto& e : analytics.events)
      if (e.name == "Share")
        for (const auto& [name, value] : e.params.items()) out.push_back(name);
    return out;
  }

  niso_test::TempDir dir;
  platform::BuildSettings settings;
  platform::RecordingAnalytics analytics;
  platform::RecordingShareSheet sheet;
  GameShared* shared = nullptr;
};

struct TextCase {
  const char* text;
  const char* url;
  std::string expected;
};

TEST_F(Sharing, TheMessageTakesTheServedTextAndLinkOrTheBuiltInOnes) {
  // Text and link fall back separately: the second case keeps its served text, with "[2]" turned
  // into an emoji, but takes the offline link. A served text gets a space before the link; the
  // built-in one ends in a colon and gets none.
  const TextCase cases[] = {
      {"", "", std::string("ببین این بازی خیلی چالشی و باحاله 😍، حتما دانلودش کن.\n\nاینم لینک دانلودش:") + kOffline},
      {"بیا [2]", "", std::string("بیا 🧩 ") + kOffline},
      {"بیا", "https://x.test/a", "بیا https://x.test/a"},
  };
  for (const TextCase& c : cases) {
    GameCenter::ShareTEXT = c.text;
    GameCenter::ShareURL = c.url;
    GameShare share;
    share.OfflineURL = kOffline;
    share.PrepareText();
    EXPECT_EQ(share.NewShare.Description, c.expected) << c.text;
  }
}

TEST_F(Sharing, ThreeLevelSharesKeepOnlyTheThirdScreenshot) {
  for (int i = 0; i < 3; ++i) {
    shared->ShareLevel(Target::AllApp);
    // Three rounds of two presses must give three shares, not six.
    shared->ShareLevel(Target::AllApp);  // a second press while the first runs is ignored
    Finish();
  }
  // The counter numbers the file: the first share writes GameLogo1.png, the second GameLogo2.png,
  // and each success removes the picture before it.
  EXPECT_FALSE(fs::exists(dir / "GameLogo1.png"));
  EXPECT_FALSE(fs::exists(dir / "GameLogo2.png"));
  EXPECT_TRUE(fs::exists(dir / "GameLogo3.png"));
  EXPECT_EQ(store.GetInt("ShareScreen"), 3);
  EXPECT_EQ(store.GetInt("lshc"), 3);
  ASSERT_EQ(sheet.shares.size(), 3u);
  EXPECT_EQ(sheet.shares[2].imagePath, (dir / "GameLogo3.png").string());
  // AllApp names no package, which leaves the choice of app open.
  EXPECT_EQ(sheet.shares[2].targetPackage, "");
  EXPECT_EQ(ShareEvents(), (std::vector<std::string>{"SHARE_LEVEL", "SHARE_LEVEL", "SHARE_LEVEL"}));
}

TEST_F(Sharing, AScreenshotThatCannotBeWrittenLeavesTheLastShareAsItWas) {
  { std::ofstream(dir / "GameLogo1.png") << "old"; }
  store.SetInt("ShareScreen", 1);
  // With the counter at 1 the next capture goes to number 2, and a directory of that name makes
  // the write fail.
  fs::create_directories(dir / "GameLogo2.png");  // not a file the capture may write
  shared->ShareLevel(Target::AllApp);
  Finish();
  // The old picture goes only after a new one is written, so here it stays, the counters do not
  // move and the sheet is never called.
  EXPECT_TRUE(fs::exists(dir / "GameLogo1.png"));
  EXPECT_EQ(store.GetInt("ShareScreen"), 1);
  EXPECT_EQ(store.GetInt("lshc"), 0);
  EXPECT_TRUE(sheet.shares.empty());
  EXPECT_EQ(ShareEvents(), std::vector<std::string>{"SHARE_LEVEL_ERROR"});
}

TEST_F(Sharing, AGameShareSendsTheLogoAndAFailedSheetCountsNothing) {
  shared->ShareGame(Target::Telegram);
  Finish();
  ASSERT_EQ(sheet.shares.size(), 1u);
  EXPECT_EQ(sheet.shares[0].imagePath, (dir / "GameLogo.png").string());
  EXPECT_EQ(sheet.shares[0].targetPackage, "org.telegram.messenger");
  EXPECT_EQ(sheet.shares[0].subject, "بازی نیسو برای دوستانت ارسال کن");
  // The size shows that a real picture was written, not just an empty file.
  EXPECT_GT(fs::file_size(dir / "GameLogo.png"), 1000u);
  EXPECT_EQ(store.GetInt("lshc"), 1);

  sheet.fail = true;
  shared->ShareGame(Target::AllApp);
  Finish();
  // Still 1 from the first share: lshc rises only when the sheet succeeds.
  EXPECT_EQ(store.GetInt("lshc"), 1);
  EXPECT_EQ(ShareEvents(), (std::vector<std::string>{"SHARE_GAME", "SHARE_GAME_ERROR"}));
}

}  // namespace
