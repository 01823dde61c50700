/*
 * Runs whole frames of the engine on a headless backend and checks two savings: a frame that looks
 * like the last one is not presented, and IdleSeconds tells how long the next frame can wait.
 * Board supplies still content; the FrameChange cases alter it and compare PresentCount before and
 * after. The Owed cases start a source of pending work and compare IdleSeconds in the foreground,
 * then after a Pause event. A changed frame or fresh input itself makes IdleSeconds zero, so tests
 * that expect kNever first run a frame in which nothing happens.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/animator.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/line_renderer.h"
#include "platform/engine/particle_burst.h"

namespace engine::test {
namespace {

// IdleSeconds reports infinity when nothing is due, so a case can hold "never" in the same float
// as a real delay.
constexpr float kNever = std::numeric_limits<float>::infinity();

// A board of each kind of drawing: a picture, a text, a partly filled bar and a line.
struct Board {
  // The board keeps raw pointers into the scene, good only while those objects live. The bitmap is
  // shared with the sprite, so a case can touch its pixels without going through the Image.
  explicit Board(Scene& scene) {
    GameObject& p = scene.CreateObject("picture");
    p.localPosition = {200, 300};
    p.size = {64, 64};
    picture = &p.AddComponent<Image>();
    bitmap = std::make_shared<Bitmap>(8, 8);
    // 8 x 8 = 64 opaque white pixels. White lets the picture's tint come out unchanged, which the
    // screenshot test relies on when it reads back pure green.
    std::fill(bitmap->Pixels(), bitmap->Pixels() + 64, 0xFFFFFFFFu);
    picture->sprite = bitmap;

    GameObject& t = scene.CreateObject("text");
    t.localPosition = {360, 500};
    t.size = {300, 60};
    text = &t.AddComponent<Label>("سلام");

    GameObject& b = scene.CreateObject("bar");
    b.localPosition = {360, 700};
    b.size = {400, 30};
    bar = &b.AddComponent<Image>();
    bar->fillMethod = Image::FillMethod::Horizontal;
    // Starts half filled so that a test can raise the amount to 0.75 or lower it to 0.2 and change
    // the look either way.
    bar->fillAmount = 0.5f;

    line = &scene.CreateObject("line").AddComponent<LineRenderer>();
    line->smooth = false;
    line->SetPoints({{100, 900}, {300, 950}, {500, 900}});
  }

  Image* picture;
  std::shared_ptr<Bitmap> bitmap;
  Label* text;
  Image* bar;
  LineRenderer* line;
};

struct ChangeCase {
  std::string name;
  std::function<void(Board&)> change;
  // True means exactly one more present than before the change, false means none.
  bool shows;
};

class FrameChange : public EngineFixture, public ::testing::WithParamInterface<ChangeCase> {};

// The first frame shows the new board and sets the baseline; three still frames must not raise it.
// If the count stood at 1, a visible change takes it to 2 after one frame, and it is still 2 after
// the second.
TEST_P(FrameChange, OnlyAFrameThatLooksDifferentIsPresented) {
  Board board(scene());
  Frames(1);
  const int shown = backend.PresentCount();
  Frames(3);
  EXPECT_EQ(backend.PresentCount(), shown) << "a still board is not presented again";
  EXPECT_FALSE(engine.presentedLastFrame());

  GetParam().change(board);
  Frames(1);
  EXPECT_EQ(backend.PresentCount(), shown + (GetParam().shows ? 1 : 0));
  EXPECT_EQ(engine.presentedLastFrame(), GetParam().shows);
  Frames(1);
  EXPECT_EQ(backend.PresentCount(), shown + (GetParam().shows ? 1 : 0)) << "once, not every frame after";
}

INSTANTIATE_TEST_SUITE_P(
    Engine, FrameChange,
    ::testing::Values(
        ChangeCase{"Nothing", [](Board&) {}, false},
        ChangeCase{"SameValuesWrittenAgain",
                   [](Board& b) {
                     // Writing equal values must not count as a change: what decides is how the
                     // frame looks, not whether a field was assigned or a setter ran.
                     b.picture->gameObject().localPosition = {200, 300};
                     b.text->SetText("سلام");
                     b.line->SetPoints({{100, 900}, {300, 950}, {500, 900}});
                   },
                   false},
        ChangeCase{"ObjectMoved", [](Board& b) { b.picture->gameObject().localPosition.x += 0.5f; }, true},
        ChangeCase{"ObjectTurned", [](Board& b) { b.picture->gameObject().localRotation = 3; }, true},
        ChangeCase{"Tinted", [](Board& b) { b.picture->color = Color::Hex(0xFF8800); }, true},
        ChangeCase{"PixelsRepainted", [](Board& b) { b.bitmap->MarkChanged(); }, true},
        ChangeCase{"OtherSprite", [](Board& b) { b.picture->sprite = std::make_shared<Bitmap>(8, 8); }, true},
        ChangeCase{"TextChanged", [](Board& b) { b.text->SetText("سلام!"); }, true},
        ChangeCase{"BarFilled", [](Board& b) { b.bar->fillAmount = 0.75f; }, true},
        ChangeCase{"LineBent", [](Board& b) { b.line->SetPoints({{100, 900}, {300, 960}, {500, 900}}); }, true},
        ChangeCase{"ObjectHidden", [](Board& b) { b.text->gameObject().SetActive(false); }, true},
        ChangeCase{"Faded",
                   [](Board& b) { b.picture->gameObject().AddComponent<FadeGroup>().alpha = 0.5f; },
                   true}),
    [](const auto& info) { return info.param.name; });

using FrameShownTest = EngineFixture;

// The colour changes in the first frame and the next two are skipped, so Screen has to keep the
// last presented image rather than depend on the latest frame having been drawn.
TEST_F(FrameShownTest, AScreenshotAfterSkippedFramesShowsTheLatestState) {
  Board board(scene());
  Frames(2);
  board.picture->color = Color::Hex(0x00FF00);
  Frames(1);
  Frames(2);  // not presented: they look the same
  const Bitmap* screen = backend.Screen();
  ASSERT_NE(screen, nullptr);
  // Row 300 times the width plus column 200 is the picture's centre. This counts on one canvas
  // unit being one screen pixel.
  const std::uint32_t centre = screen->Pixels()[300 * screen->width() + 200];
  EXPECT_EQ(centre, 0xFF00FF00u) << "the picture in its new colour";
}

// --- what the game owes before its next frame ---

Routine WaitFor(float seconds) { co_await WaitSeconds{seconds}; }
Routine WaitForReal(float seconds) { co_await WaitSecondsRealtime{seconds}; }
Routine EveryFrame() {
  // Never returns, so the next frame is owed at once for as long as the routine runs.
  for (;;) co_await NextFrame{};
}
// A condition has no known time at which it will hold. It has to be asked again in each frame, so
// a wait on it owes 0 seconds and not kNever.
Routine WaitForever() { co_await WaitUntil{[] { return false; }}; }

// Asks for a frame after the given time, every frame, as a timer kept in Update does.
struct Alarm : Component {
  float seconds = 0;
  // The request is renewed on each Update, so the owed time does not count down: 0.6 s is still
  // 0.6 s after further frames. The background case expects the same, so Update has to go on
  // running there.
  void Update() override { Engine::current().WakeAfter(seconds); }
};

struct OweCase {
  std::string name;
  std::function<void(Engine&, GameObject&)> start;
  // Real seconds left after the one frame that follows start, whatever the time scale.
  float owed;
  // Two frames later, in the background: only deadlines count there.
  float owedInBackground;
};

class Owed : public EngineFixture, public ::testing::WithParamInterface<OweCase> {
 protected:
  // Infinity gets its own exact comparison, because the difference of two infinities is NaN and a
  // tolerance says nothing about it.
  void ExpectOwed(float expected) {
    if (std::isinf(expected))
      EXPECT_EQ(engine.IdleSeconds(), kNever);
    else
      EXPECT_NEAR(engine.IdleSeconds(), expected, 1e-4f);
  }
};

TEST_P(Owed, IdleSecondsIsTheTimeToTheFirstThingOwed) {
  GameObject& o = scene().CreateObject("o");
  o.AddComponent<Host>();
  // A frame that changed owes another one at once, so the second frame is what brings the scene to
  // rest.
  Frames(2);
  EXPECT_EQ(engine.IdleSeconds(), kNever) << "an empty, still scene owes nothing";
  // From here three quarter-second frames pass: one before the first check, two before the last. A
  // 2 s wait thus owes 2 - 0.25 = 1.75 and later 2 - 0.75 = 1.25.
  GetParam().start(engine, o);
  Frames(1);
  ExpectOwed(GetParam().owed);

  // The next frame takes in the event, and a frame that took input owes the following one at once.
  // The 0 hides the case's own deadline, which shows again a frame later.
  engine.Inject({InputEvent::Kind::Pause, {}, {}, Key::None});
  Frames(1);
  EXPECT_EQ(engine.IdleSeconds(), 0) << "the pause itself is input";
  Frames(1);
  ExpectOwed(GetParam().owedInBackground);
}

// The object must already have a Host; the Owed test adds one before it calls start.
Host& HostOf(GameObject& o) { return *o.GetComponent<Host>(); }

INSTANTIATE_TEST_SUITE_P(
    Engine, Owed,
    ::testing::Values(
        // Started, then one frame of a quarter second; in the background two more.
        OweCase{"GameTimeWait", [](Engine&, GameObject& o) { HostOf(o).StartCoroutine(WaitFor(2)); }, 1.75f, 1.25f},
        OweCase{"SlowedGameTime",
                [](Engine&, GameObject& o) {
                  // At half speed a frame of 0.25 s uses up 0.125 s of the wait. The 1.875 s of
                  // game time left take 3.75 s of real time, which is what IdleSeconds must
                  // report.
                  Time::timeScale = 0.5f;
                  HostOf(o).StartCoroutine(WaitFor(2));
                },
                3.75f, 3.25f},
        OweCase{"StoppedGameTime",
                [](Engine&, GameObject& o) {
                  // Stopped game time never reaches the deadline, so the wait owes nothing
                  // although the routine is still pending.
                  Time::timeScale = 0;
                  HostOf(o).StartCoroutine(WaitFor(2));
                },
                kNever, kNever},
        OweCase{"RealTimeWait",
                [](Engine&, GameObject& o) {
                  // The stopped scale shows that this wait ignores it: 1.5 - 0.25 = 1.25, then
                  // 0.75 in the background.
                  Time::timeScale = 0;
                  HostOf(o).StartCoroutine(WaitForReal(1.5f));
                },
                1.25f, 0.75f},
        OweCase{"DelayedCall", [](Engine&, GameObject& o) { HostOf(o).Invoke([] {}, 3); }, 2.75f, 2.25f},
        OweCase{"EarliestOfSeveral",
                [](Engine&, GameObject& o) {
                  HostOf(o).StartCoroutine(WaitFor(5));
                  // This is the nearer of the two deadlines and decides alone: 1 - 0.25 = 0.75,
                  // then 0.25. The 5 s wait must not show.
                  HostOf(o).Invoke([] {}, 1, true);
                },
                0.75f, 0.25f},
        OweCase{"Timer", [](Engine&, GameObject& o) { o.AddComponent<Alarm>().seconds = 0.6f; }, 0.6f, 0.6f},
        OweCase{"RoutineEveryFrame", [](Engine&, GameObject& o) { HostOf(o).StartCoroutine(EveryFrame()); }, 0,
                kNever},
        OweCase{"Condition", [](Engine&, GameObject& o) { HostOf(o).StartCoroutine(WaitForever()); }, 0, kNever},
        OweCase{"Animation", [](Engine&, GameObject& o) { o.AddComponent<Animator>().Play("ButtonCircle"); }, 0,
                kNever},
        OweCase{"Fade", [](Engine&, GameObject& o) { o.AddComponent<FadeGroup>().FadeTo(0, 2); }, 0, kNever},
        OweCase{"Particles", [](Engine&, GameObject& o) { o.AddComponent<ParticleBurst>().Emit(3); }, 0, kNever},
        OweCase{"SceneLoading", [](Engine& e, GameObject&) { e.scenes().LoadSceneAsync(0); }, 0, kNever}),
    [](const auto& info) { return info.param.name; });

using IdleTest = EngineFixture;

// Each cause is brought in by itself and the engine returns to kNever before the next one, so a
// zero can be traced to the cause just added.
TEST_F(IdleTest, InputAHeldPointerAndAChangedFrameAskForTheNextFrame) {
  Board board(scene());
  Frames(2);
  EXPECT_EQ(engine.IdleSeconds(), kNever);
  engine.Inject({InputEvent::Kind::Back, {}, {}, Key::None});
  Frames(1);
  EXPECT_EQ(engine.IdleSeconds(), 0) << "input came";
  Frames(1);
  EXPECT_EQ(engine.IdleSeconds(), kNever);
  engine.Inject({InputEvent::Kind::PointerDown, {10, 10}, {}, Key::None});
  // The second frame holds no new event, so the zero after it comes from the pointer being held
  // and not from input just received.
  Frames(2);
  EXPECT_EQ(engine.IdleSeconds(), 0) << "the finger is still down";
  engine.Inject({InputEvent::Kind::PointerUp, {10, 10}, {}, Key::None});
  // One frame takes in the release, which is input too; only the one after it can be idle.
  Frames(2);
  EXPECT_EQ(engine.IdleSeconds(), kNever);
  board.bar->fillAmount = 0.2f;
  Frames(1);
  EXPECT_EQ(engine.IdleSeconds(), 0) << "the frame changed: the next may too";
  Frames(1);
  EXPECT_EQ(engine.IdleSeconds(), kNever);
}

// The flag is written after the wait, so it must outlive the routine.
Routine SetAfter(float seconds, bool* done) {
  co_await WaitSeconds{seconds};
  *done = true;
}

TEST_F(IdleTest, AWaitOfTheOwedTimeEndsTheRoutineThenAndNotBefore) {
  Host& host = scene().CreateObject("o").AddComponent<Host>();
  bool done = false;
  host.StartCoroutine(SetAfter(0.3f, &done));
  Frames(1);
  const float owed = engine.IdleSeconds();
  // The 0.3 s wait less one frame of 0.25 s leaves 0.05 s.
  ASSERT_NEAR(owed, 0.05f, 1e-5f);
  // Stops 0.01 s short of the deadline, then the next tick covers the rest. The true marks the
  // time as spent in an idle wait.
  engine.Tick(owed - 0.01f, true);
  EXPECT_FALSE(done);
  engine.Tick(0.01f, true);
  EXPECT_TRUE(done);
}

// Twenty even frames settle the average near 1/60 s. The same 0.125 s is then ticked twice: marked
// as idle it leaves the average alone, unmarked it raises it, so the flag alone makes the
// difference.
TEST_F(IdleTest, AnIdleWaitLeavesTheSmoothedFrameTimeToMovingFrames) {
  Frames(20, 1.f / 60);
  const float smooth = Time::smoothDeltaTime;
  engine.Tick(0.125f, true);
  EXPECT_FLOAT_EQ(Time::smoothDeltaTime, smooth);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.125f) << "the frame itself still has its whole time";
  engine.Tick(0.125f);
  EXPECT_GT(Time::smoothDeltaTime, smooth);
}

// The picture moves by 40 in the background and back again before the return. The look is then the
// same as the last one presented, which would normally be skipped, so the extra present shows that
// Resume forces one.
TEST_F(IdleTest, TheBackgroundDrawsNothingAndTheReturnShowsTheScreenAgain) {
  Board board(scene());
  Frames(2);
  const int shown = backend.PresentCount();
  engine.Inject({InputEvent::Kind::Pause, {}, {}, Key::None});
  // Lets the engine take in the pause first, so that the move below happens in the background.
  Frames(1);
  board.picture->gameObject().localPosition.x += 40;
  Frames(3);
  EXPECT_EQ(backend.PresentCount(), shown) << "a change in the background is not drawn";
  EXPECT_TRUE(engine.drawList().commands().empty()) << "nor is a list kept of what was on screen";
  board.picture->gameObject().localPosition.x -= 40;
  engine.Inject({InputEvent::Kind::Resume, {}, {}, Key::None});
  Frames(1);
  EXPECT_EQ(backend.PresentCount(), shown + 1) << "the same look as before the pause is shown again";
  // The forced present is used up by the first frame back; after it an unchanged look is skipped
  // as usual.
  Frames(1);
  EXPECT_EQ(backend.PresentCount(), shown + 1);
}

}  // namespace
}  // namespace engine::test
