#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>

#include "platform/engine/label.h"
#include "platform/engine/scene.h"
#include "sim_ads_fixture.h"

namespace platform::test {
namespace {

TEST_F(SimAds, OverlayTakesEveryPressMeantForTheGameBelow) {
  // The game's own button in the screen, and one kept across scenes that was made after the overlay.
  const struct {
    const char* where;
    bool persistent;
  } cases[] = {{"game scene", false}, {"persistent scene", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    engine::Scene& scene = c.persistent ? engine.scenes().persistent() : *engine.scenes().active();
    engine::GameObject& below = c.persistent ? scene.CreateObject("KeptButton") : *scene.FindByName("GameButton");
    if (c.persistent) AddButton(below);
    const engine::Vec2 centre = below.WorldPosition();
    gameTaps = 0;
    PressAt(centre);
    ASSERT_EQ(gameTaps, 1);
    zones.ShowRewardedVideo(FilledResponse(), Show());
    Frames(1);
    PressAt(centre);
    PressAt({40, 1240});
    EXPECT_EQ(gameTaps, 1);
    PressAdClose();
    PressAt(centre);
    EXPECT_EQ(gameTaps, 2);
    below.Destroy();
    Frames(1);
  }
}

TEST_F(SimAds, VideoGoesOnAcrossASceneLoad) {
  zones.ShowRewardedVideo(FilledResponse(), Show());
  Seconds(1);
  engine.scenes().LoadScene("Game");
  Frames(1);
  EXPECT_TRUE(OverlayShown());
  Seconds(4.1f);
  EXPECT_EQ(events, (Events{"opened", "rewarded"}));
  PressAdClose();
  EXPECT_EQ(events.back(), "closed");
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// No text of the ad break, the headline above all, lies over its picture or its icon.
TEST_F(SimAds, OverlayTextsStayOffItsPictures) {
  for (const bool video : {false, true}) {
    SCOPED_TRACE(video ? "rewarded video" : "interstitial");
    const std::string id = FilledResponse(video);
    if (video)
      zones.ShowRewardedVideo(id, Show());
    else
      zones.ShowInterstitial(id, Show());
    Frames(2);
    ASSERT_TRUE(OverlayShown());
    std::vector<engine::Image*> images;
    std::vector<engine::Label*> labels;
    overlay.gameObject().GetComponentsInChildren(images);
    overlay.gameObject().GetComponentsInChildren(labels);
    // A shape is painted into a sprite of its own: a picture is a sprite with no shape.
    std::erase_if(images, [](const engine::Image* image) { return image->shape || !image->sprite; });
    ASSERT_EQ(images.size(), 2u) << "the picture and the icon";
    ASSERT_TRUE(std::ranges::any_of(labels, [this](const engine::Label* l) { return l->text() == settings.ad.headline; }));
    for (const engine::Label* label : labels)
      for (const engine::Image* picture : images)
        EXPECT_FALSE(Overlap(label->gameObject().WorldRect(), picture->gameObject().WorldRect()))
            << label->gameObject().name() << " over " << picture->gameObject().name();
    PressAdClose();
  }
}

struct Rgb {
  int r, g, b;
};
Rgb PixelAt(const engine::Bitmap& screen, int x, int y) {
  const std::uint32_t p = screen.Pixels()[y * screen.width() + x];
  return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}
int Brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }

// Bright (near white) pixels in a box of the screen: text and outlines drawn there.
int BrightPixels(const engine::Bitmap& screen, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Brightness(PixelAt(screen, x, y)) > 200;
  return n;
}

TEST_F(SimAds, VideoOverlayLooksLikeAnAdBreak) {
  zones.ShowRewardedVideo(FilledResponse(), Show());
  Seconds(2);
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "sim_ad_video_overlay.png";
  ASSERT_TRUE(backend.Capture(file.string()));
  std::cout << "screenshot: " << file.string() << "\n";
  const engine::Bitmap& screen = *backend.Screen();

  // The red game below is all but hidden, at the corners and in a gap between the ad's parts.
  for (auto [x, y] : {std::pair{5, 5}, {714, 1274}, {230, 615}}) {
    const Rgb c = PixelAt(screen, x, y);
    EXPECT_LT(c.r, 40) << x << "," << y;
    EXPECT_LT(Brightness(c), 30) << x << "," << y;
  }
  // The close button's ring and cross, top left.
  EXPECT_GT(BrightPixels(screen, 30, 30, 126, 118), 300);
  // The gold badge, top right, beside its text.
  const Rgb badge = PixelAt(screen, 560, 74);
  EXPECT_GT(badge.r, 220);
  EXPECT_GT(badge.g, 160);
  EXPECT_LT(badge.b, 100);
  // The headline in white in the frame's strip below the picture.
  EXPECT_GT(BrightPixels(screen, 60, 510, 660, 600), 2000);
  // Two of five seconds gone: the gold bar has drained from its left end (x 80..640 at y 1080).
  const Rgb kept = PixelAt(screen, 600, 1080), drained = PixelAt(screen, 150, 1080);
  EXPECT_GT(kept.r, 220);
  EXPECT_LT(kept.b, 100);
  EXPECT_LT(Brightness(drained), 80);
}

}  // namespace
}  // namespace platform::test
