/*
 * Checks the backend that runs without a window or sound hardware. One part presents a draw list,
 * captures the frame to a PNG and compares pixels, then covers queued input, the clipboard and
 * opened links. The other drives the recording audio device on a clock held in the fixture: a test
 * starts a voice, moves the clock forward and asks whether the voice still plays. Nothing here
 * waits for real time, so clip lengths can be checked exactly.
 */
#include "platform/headless/headless_backend.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "pixels.h"

namespace engine {
namespace {

// Puts the running test's name in front, so different tests do not share a file. Call it only
// inside a test, as current_test_info() is null elsewhere.
std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + name);
}

TEST(HeadlessCapture, WritesThePresentedFrameAsPng) {
  HeadlessBackend backend;
  Bitmap red(4, 4);
  std::fill(red.Pixels(), red.Pixels() + 16, 0xFFFF0000u);
  DrawList list;
  list.background = Color::Hex(0x102030);
  DrawCommand& c = list.Add();
  c.bitmap = &red;
  // 4 x 90 by 4 x 320 gives 360 x 1280 pixels.
  c.transform = Affine::Translate({0, 0}) * Affine::Scale({90, 320});  // the left half of the canvas
  c.SetFullOutline();
  // A right triangle whose slanted side runs from (400, 1000) to (700, 1270), going down 0.9 for
  // each step to the right.
  const MeshVertex mesh[] = {{{400, 1000}, Color::Hex(0x0000FF)},
                             {{700, 1000}, Color::Hex(0x0000FF)},
                             {{700, 1270}, Color::Hex(0x0000FF)}};
  list.Add().mesh = mesh;
  backend.Present(list);

  const auto file = TempFile("shot.png");
  // Removes what an earlier run may have left, so the file read below comes from this Capture.
  std::filesystem::remove(file);
  ASSERT_TRUE(backend.Capture(file.string()));
  const Bitmap shot = test::ReadPng(file.string());
  ASSERT_EQ(shot.width(), 720);
  ASSERT_EQ(shot.height(), 1280);

  // The points at x 359 and 361 sit on either side of the bitmap's edge at 360. At x 690 the
  // slanted side is at y 1000 + 0.9 * 290 = 1261, so 1050 is inside the triangle; at x 420 it is
  // at 1018, so 1250 is background.
  const struct {
    int x, y;
    std::uint32_t argb;
  } probes[] = {{100, 100, 0xFFFF0000u}, {359, 1279, 0xFFFF0000u}, {361, 640, 0xFF102030u},
                {690, 1050, 0xFF0000FFu}, {420, 1250, 0xFF102030u}};
  for (const auto& p : probes)
    EXPECT_EQ(shot.Pixels()[p.y * 720 + p.x], p.argb) << "at " << p.x << "," << p.y;
  // The file holds exactly what the screen shows.
  const Bitmap* screen = backend.Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(std::equal(shot.Pixels(), shot.Pixels() + 720 * 1280, screen->Pixels()));
  std::filesystem::remove(file);
}

TEST(HeadlessCapture, FailsBeforeAnyFrameAndOnAnUnwritablePath) {
  HeadlessBackend backend;
  const auto file = TempFile("none.png");
  EXPECT_FALSE(backend.Capture(file.string()));
  EXPECT_FALSE(std::filesystem::exists(file));
  DrawList list;
  // Now there is a frame, so the next failure comes from the path.
  backend.Present(list);
  EXPECT_FALSE(backend.Capture("/nonexistent-folder/shot.png"));
}

TEST(HeadlessInput, HandsOutPushedEventsOnceInOrder) {
  HeadlessBackend backend;
  InputEvent down, text, back;
  down.kind = InputEvent::Kind::PointerDown;
  down.position = {10, 20};
  text.kind = InputEvent::Kind::Text;
  text.text = "س";
  back.kind = InputEvent::Kind::Back;
  for (const InputEvent& e : {down, text, back}) backend.Push(e);
  std::vector<InputEvent> events;
  backend.PollEvents(events);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
  EXPECT_EQ(events[0].position, (Vec2{10, 20}));
  EXPECT_EQ(events[1].text, "س");
  EXPECT_EQ(events[2].kind, InputEvent::Kind::Back);
  // The second poll finds the queue empty and leaves the caller's vector alone: still 3 entries,
  // not 6 or 0.
  backend.PollEvents(events);
  EXPECT_EQ(events.size(), 3u);
}

TEST(HeadlessServices, ClipboardAndLinksAreRecorded) {
  HeadlessBackend backend;
  backend.SetClipboardText("متن");
  EXPECT_TRUE(backend.OpenUrl("https://example.org/a"));
  EXPECT_EQ(backend.ClipboardText(), "متن");
  EXPECT_EQ(backend.OpenedUrls(), std::vector<std::string>{"https://example.org/a"});
}

// Sound on a clock the test moves by hand.
class RecordingAudio : public testing::Test {
 protected:
  ClipRef ClipOf(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    // One value per sample period, so the length holds for a single channel; a fraction of a
    // sample is cut off.
    clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate), 0);
    return clip;
  }

  // In seconds, and read by the device through the lambda. It does not start at 0, so a position
  // has to be measured from the moment of Play.
  double now = 100;
  RecordingAudioDevice audio{[this] { return now; }};
};

TEST_F(RecordingAudio, LogsEveryCallWithItsValues) {
  const int voice = audio.CreateVoice();
  audio.Play(voice, ClipOf("letter", 1), 1, 1.125f, false);
  audio.SetVolume(voice, 0.5f);
  audio.Pause(voice);
  audio.Resume(voice);
  audio.Stop(voice);
  audio.SetMasterVolume(0.25f);
  audio.SetPaused(true);
  // The whole log is compared, so an extra entry fails as well as a missing one. The first voice
  // gets number 1.
  const std::deque<std::string> expected = {"create 1",          "play letter volume=1 pitch=1.125",
                                            "volume letter 0.5", "pause letter",
                                            "resume letter",     "stop letter",
                                            "master volume=0.25", "master pause"};
  EXPECT_EQ(audio.Log(), expected);
}

TEST_F(RecordingAudio, ClipEndsWhenItsLengthHasPlayedAtItsPitch) {
  const int voice = audio.CreateVoice();
  audio.Play(voice, ClipOf("pop", 0.5f), 1, 2, false);
  // At double speed the half-second clip lasts 0.25 s; after 0.2 s, 0.4 s of it has played.
  now += 0.2;
  EXPECT_TRUE(audio.IsPlaying(voice));
  now += 0.1;  // 0.3 s at double speed is more than the clip
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.Find(voice)->state, RecordingAudioDevice::State::Stopped);
}

TEST_F(RecordingAudio, LoopingClipKeepsPlaying) {
  const int voice = audio.CreateVoice();
  audio.Play(voice, ClipOf("music", 0.5f), 1, 1, true);
  now += 10;
  EXPECT_TRUE(audio.IsPlaying(voice));
  // Once looping is off, at most one pass of 0.5 s is left, so one more second is enough.
  audio.SetLoop(voice, false);
  now += 1;
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(RecordingAudio, PausesHoldThePosition) {
  const int a = audio.CreateVoice(), b = audio.CreateVoice();
  audio.Play(a, ClipOf("a", 1), 1, 1, false);
  audio.Play(b, ClipOf("b", 1), 1, 1, false);
  // Both voices have played 0.5 s when they are held, a by its own pause and b by the global one.
  // The 5 s do not count: 0.4 s more makes 0.9 s of 1 s, and the last 0.2 s passes the end.
  now += 0.5;
  audio.Pause(a);
  audio.SetPaused(true);
  now += 5;
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b)) << "a globally paused voice still counts as playing";
  audio.SetPaused(false);
  audio.Resume(a);
  now += 0.4;
  EXPECT_TRUE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b));
  now += 0.2;
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_FALSE(audio.IsPlaying(b));
}

TEST_F(RecordingAudio, UnknownOrDestroyedVoicesAreIgnored) {
  const int voice = audio.CreateVoice();
  audio.DestroyVoice(voice);
  // Play does not bring a destroyed voice back.
  audio.Play(voice, ClipOf("x", 1), 1, 1, false);
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.Find(voice), nullptr);
  // This number was never created, and Play must not make a voice for it.
  audio.Play(42, nullptr, 1, 1, false);
  EXPECT_EQ(audio.VoiceCount(), 0u);
}

}  // namespace
}  // namespace engine
