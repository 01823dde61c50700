// The promotion file and pictures of the server tree, as scripts/serve hands them to the banner.
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "support/banner_screen_fixture.h"
#include "support/nginx_server.h"

namespace {

// The server is shared by the whole suite, while the banner screen is built anew for each test.
class PromotionServerTest : public BannerScreenFixture {
 protected:
  static void SetUpTestSuite() {
    hosts = std::make_unique<niso_test::NginxServer>(std::filesystem::path(NISO_SOURCE_DIR) / "server");
  }
  static void TearDownTestSuite() { hosts.reset(); }

  void SetUp() override {
    // The base fixture goes first, and the banner is then pointed at the server's two addresses.
    BannerScreenFixture::SetUp();
    Hosts(hosts->primary(), hosts->mirror());
  }

  static inline std::unique_ptr<niso_test::NginxServer> hosts;
};

TEST_F(PromotionServerTest, TheServedBannerPromotesAnAppTheDeviceLacks) {
  struct Case {
    std::set<std::string> installed;
    std::set<std::string> promoted;  // empty: no banner
  };
  // With pelko and rangineh installed jadvaneh is left; with jadvaneh installed either of the
  // others may come; with all three there is nothing to promote.
  const Case cases[] = {
      {{"com.nodo3.pelko", "com.nodo3.rangineh"}, {"market://details?id=com.nodo3.jadvaneh"}},
      {{"com.nodo3.jadvaneh"}, {"market://details?id=com.nodo3.pelko", "market://details?id=com.nodo3.rangineh"}},
      {{"com.nodo3.pelko", "com.nodo3.rangineh", "com.nodo3.jadvaneh"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.installed.size()) + " installed");
    // The banner and the fetched flag are static and the replay key is stored, so without this
    // reset a case could show the banner of the one before.
    GameBanner::Nodo3Banner.reset();
    GameBanner::fetched = false;
    store.DeleteKey(GameBanner::kReplayKey);
    device.installed = c.installed;
    Visit();
    EXPECT_EQ(Shown(), !c.promoted.empty());
    // Without a banner there is no address or picture to check.
    if (!Shown()) continue;
    EXPECT_EQ(c.promoted.count(banner->Url), 1u) << banner->Url;
    // The picture came from the tree, at the size the banner is laid out for.
    EXPECT_EQ(banner->Panels.Banner->sprite->width(), static_cast<int>(BannerPanelView::kPictureWidth));
    EXPECT_EQ(banner->Panels.Banner->sprite->height(), static_cast<int>(BannerPanelView::kPictureHeight));
    EXPECT_FALSE(banner->Panels.ButtonText->text().empty());
  }
  // Read after the loop, so the count covers the fetches of all three cases.
  EXPECT_EQ(LogCount("[Banner] Content"), 0) << "the served file reads without a complaint";
  EXPECT_EQ(LogCount("[Banner] Button"), 0);
}

}  // namespace
