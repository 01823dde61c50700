// A real window under an X server (xvfb-run in the test command): what is presented is what Capture reads.
#include "platform/sdl/sdl_backend.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include "pixels.h"
#include "platform/engine/text_layout.h"

namespace engine {
namespace {

using test::Argb;

// 600 x 800 is wider than the canvas: it shows at 0.625 with 75-pixel bars left and right.
constexpr int kWindowW = 600, kWindowH = 800;
// The canvas is 720 x 1280, so the height decides: 800 / 1280 = 0.625. That makes the canvas 720 *
// 0.625 = 450 pixels wide and leaves (600 - 450) / 2 = 75 on each side. Both values must follow
// any change of the window size.
constexpr float kScale = 0.625f, kBar = 75;

class SdlWindow : public testing::Test {
 protected:
  // One window for the suite; without a display every test fails rather than skips.
  void SetUp() override {
    // A fatal failure here also keeps the test body from running, so no test reaches a null
    // backend.
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the window tests under xvfb-run -a";
    if (!backend) backend = new SdlBackend("niso window test", kWindowW, kWindowH);
  }
  // Runs once after the suite's last test. The pointer goes back to null so that a repeated run in
  // the same process opens a new window in SetUp.
  static void TearDownTestSuite() {
    delete backend;
    backend = nullptr;
  }

  // The command holds the bitmap's address, so the bitmap must outlive the Present call that draws
  // it.
  DrawCommand& Place(const Bitmap& bitmap, Rect at, Color tint = Color::White()) {
    DrawCommand& c = list.Add();
    c.bitmap = &bitmap;
    // The rightmost factor acts first: bitmap pixels are scaled to canvas units, then moved. A 4 x
    // 4 bitmap in a 200 x 200 rectangle is scaled by 50.
    c.transform = Affine::Translate({at.x, at.y}) * Affine::Scale({at.w / bitmap.width(), at.h / bitmap.height()});
    c.tint = tint;
    c.SetFullOutline();
    return c;
  }

  // Returns through a parameter because ASSERT macros need a void function. They only leave this
  // function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
  void Shot(Bitmap& shot) {
    // The process id and test name keep test processes running side by side from overwriting each
    // other's picture.
    const auto file = std::filesystem::temp_directory_path() /
                      ("niso_window_" + std::to_string(::getpid()) + "_" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    ASSERT_TRUE(backend->Capture(file.string()));
    shot = test::ReadPng(file.string());
    std::filesystem::remove(file);
    ASSERT_EQ(shot.width(), kWindowW);
    ASSERT_EQ(shot.height(), kWindowH);
  }

  // Canvas point to window pixel: (360, 640) gives (75 + 225, 400) = (300, 400), the middle of the
  // window.
  static Argb AtCanvas(const Bitmap& shot, float x, float y) {
    return test::At(shot, static_cast<int>(kBar + x * kScale), static_cast<int>(y * kScale));
  }

  // googletest builds a new fixture object for each test, so the window has to be static to be
  // shared, while the draw list starts empty each time.
  static inline SdlBackend* backend = nullptr;
  DrawList list;
};

void ExpectColor(Argb got, int r, int g, int b) {
  EXPECT_NEAR(got.r, r, 3);
  EXPECT_NEAR(got.g, g, 3);
  EXPECT_NEAR(got.b, b, 3);
}

TEST_F(SdlWindow, CaptureShowsTheRectanglesAndThePersianText) {
  list.background = Color::Hex(0x203040);
  // Two triangles that share the diagonal from (400, 100) to (700, 300). Corners are not indexed,
  // so the shared ones are written twice.
  const std::vector<MeshVertex> rectangle = {
      {{400, 100}, Color::Hex(0xFF0000)}, {{700, 100}, Color::Hex(0xFF0000)}, {{700, 300}, Color::Hex(0xFF0000)},
      {{400, 100}, Color::Hex(0xFF0000)}, {{700, 300}, Color::Hex(0xFF0000)}, {{400, 300}, Color::Hex(0xFF0000)}};
  list.Add().mesh = rectangle;
  Bitmap green(4, 4);
  std::fill(green.Pixels(), green.Pixels() + 16, 0xFF00FF00u);
  // Half alpha over the 0x203040 background: red 0x20 / 2 = 0x10, green 0x30 / 2 + 0x80 = 0x98,
  // blue 0x40 / 2 = 0x20.
  Place(green, {100, 100, 200, 200}, {1, 1, 1, 0.5f});

  TextLayout text;
  TextStyle style;
  style.size = 40;
  style.align = HorizontalAlign::Right;
  style.color = Color::White();
  text.Set("میخواهی از بازی خارج شوی؟", style, {700, 200});
  Bitmap textBitmap;
  text.Render(textBitmap);
  Place(textBitmap, {10, 600, 700, 200});
  backend->Present(list);
  Bitmap shot;
  ASSERT_NO_FATAL_FAILURE(Shot(shot));

  // Columns 10 and 590 lie inside the 75-pixel bars, which stay black and do not take the list's
  // background.
  ExpectColor(test::At(shot, 10, 400), 0, 0, 0);
  ExpectColor(test::At(shot, kWindowW - 10, 400), 0, 0, 0);
  ExpectColor(AtCanvas(shot, 360, 1100), 0x20, 0x30, 0x40);
  ExpectColor(AtCanvas(shot, 550, 200), 255, 0, 0);
  // Half of the green over the background: the premultiplied blend and the tint both hold.
  ExpectColor(AtCanvas(shot, 200, 200), 0x10, 0x98, 0x20);

  // White ink in the text's box, in its right part only.
  int left = 0, right = 0;
  // A step of 1.6 canvas units is 1 / 0.625, one window pixel, so the counts below are roughly
  // numbers of pixels.
  for (float y = 600; y < 800; y += 1.6f)
    for (float x = 10; x < 710; x += 1.6f) {
      const Argb p = AtCanvas(shot, x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) ++(x < 200 ? left : right);
    }
  EXPECT_GT(right, 300);
  EXPECT_EQ(left, 0);
}

TEST_F(SdlWindow, ChangedBitmapIsUploadedAgainAndUnusedTexturesAreFreed) {
  Bitmap tile(2, 2);
  std::fill(tile.Pixels(), tile.Pixels() + 4, 0xFF00FF00u);
  Place(tile, {0, 0, 720, 1280});
  backend->Present(list);
  Bitmap shot;
  ASSERT_NO_FATAL_FAILURE(Shot(shot));
  ExpectColor(AtCanvas(shot, 360, 640), 0, 255, 0);

  std::fill(tile.Pixels(), tile.Pixels() + 4, 0xFF0000FFu);
  // The same Bitmap object is drawn again after its pixels were written through the raw pointer;
  // this call announces the change.
  tile.MarkChanged();
  backend->Present(list);
  ASSERT_NO_FATAL_FAILURE(Shot(shot));
  ExpectColor(AtCanvas(shot, 360, 640), 0, 0, 255);
  // A lower bound, because the backend is shared and may still hold textures from tests that ran
  // before.
  EXPECT_GE(backend->CachedTextures(), 1u);

  const DrawList empty;
  // The <= gives kTextureKeepFrames + 1 empty frames, one more than the keep count, so textures of
  // the last real frame have expired.
  for (int i = 0; i <= SdlBackend::kTextureKeepFrames; ++i) backend->Present(empty);
  EXPECT_EQ(backend->CachedTextures(), 0u);
}

TEST_F(SdlWindow, ClipRectAndOutlineCutWhatIsDrawn) {
  list.background = Color::Black();
  Bitmap white(2, 2);
  std::fill(white.Pixels(), white.Pixels() + 4, 0xFFFFFFFFu);
  DrawCommand& clipped = Place(white, {0, 0, 720, 640});
  clipped.clipped = true;
  clipped.clip = {100, 100, 200, 200};
  DrawCommand& half = Place(white, {0, 700, 720, 400});
  // Outline corners are fractions of the bitmap. Moving the two right corners to 0.5 leaves x from
  // 0 to 360, so 200 is painted and 540 is not.
  half.outline[1] = {0.5f, 0};
  half.outline[2] = {0.5f, 1};
  backend->Present(list);
  Bitmap shot;
  ASSERT_NO_FATAL_FAILURE(Shot(shot));
  ExpectColor(AtCanvas(shot, 200, 200), 255, 255, 255);
  ExpectColor(AtCanvas(shot, 400, 200), 0, 0, 0);
  ExpectColor(AtCanvas(shot, 200, 900), 255, 255, 255);
  ExpectColor(AtCanvas(shot, 540, 900), 0, 0, 0);
}

TEST_F(SdlWindow, MouseArrivesInCanvasUnits) {
  backend->Present(list);  // a frame, so that SDL knows the scale
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = backend->WindowId();
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  // Pixel (300, 400), the window's middle, which has to come back as canvas point (360, 640).
  e.button.x = static_cast<int>(kBar + 360 * kScale);
  e.button.y = static_cast<int>(640 * kScale);
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  std::vector<InputEvent> events;
  backend->PollEvents(events);
  // The window may have queued events of its own, so the click is searched for rather than
  // expected first.
  const auto down = std::find_if(events.begin(), events.end(),
                                 [](const InputEvent& i) { return i.kind == InputEvent::Kind::PointerDown; });
  ASSERT_NE(down, events.end());
  // One window pixel covers 1.6 canvas units, so truncating to whole pixels can cost nearly that
  // much.
  EXPECT_NEAR(down->position.x, 360, 2);
  EXPECT_NEAR(down->position.y, 640, 2);
}

}  // namespace
}  // namespace engine
