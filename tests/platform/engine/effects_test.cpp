/*
 * Steps animations, particles and lines through quarter-second frames, then inspects object poses
 * and the engine's draw list. The line tests do not compare vertices; they ask whether chosen
 * points lie inside the drawn triangles, so the mesh may be cut up differently without breaking
 * them. The random tests need no engine, only a fixed seed.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/animator.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/line_renderer.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/random.h"

namespace engine::test {
namespace {

// --- animator ---

using AnimatorTest = EngineFixture;

TEST_F(AnimatorTest, OneShotStateRunsForItsDurationThenReportsItsEnd) {
  GameObject& word = scene().CreateObject("word");
  Animator& animator = word.AddComponent<Animator>();
  std::vector<std::string> finished;
  animator.onFinished = [&finished](const std::string& s) { finished.push_back(s); };
  Frames(1);
  // The first frame reaches 0.25 of 0.35 s, still playing; the second reaches 0.5 s, past the end.
  animator.Play("ShockWord");  // 0.35 s
  EXPECT_EQ(animator.currentState(), "ShockWord");
  Frames(1);
  EXPECT_GT(word.localScale.x, 1.1f) << "swollen half way";
  EXPECT_TRUE(animator.isPlaying());
  Frames(1);
  EXPECT_FALSE(animator.isPlaying());
  // Exactly one report, with the name of the state that ended.
  EXPECT_EQ(finished, (std::vector<std::string>{"ShockWord"}));
  EXPECT_NEAR(word.localScale.x, 1, 1e-4f) << "settled back";
}

TEST_F(AnimatorTest, LoopingStateKeepsPlayingAndStopRestoresThePose) {
  GameObject& button = scene().CreateObject("button");
  // A scale other than 1 shows that Stop restores the object's own pose and not a standard one.
  button.localScale = {2, 2};
  Animator& animator = button.AddComponent<Animator>();
  animator.Play("ButtonCircle");
  Frames(7);
  EXPECT_TRUE(animator.isPlaying());
  EXPECT_NE(button.localScale, (Vec2{2, 2}));
  animator.Stop();
  EXPECT_EQ(button.localScale, (Vec2{2, 2}));
}

TEST_F(AnimatorTest, DeactivationPutsTheObjectBack) {
  GameObject& letter = scene().CreateObject("letter");
  letter.localPosition = {50, 60};
  Animator& animator = letter.AddComponent<Animator>();
  animator.Play("FailedClick");
  // A short step catches the object early in the movement, while it is away from its place.
  Frames(1, 0.05f);
  EXPECT_NE(letter.localPosition, (Vec2{50, 60}));
  // Deactivation must undo the offset at once, with no further frame, or the object would come
  // back in the wrong place.
  letter.SetActive(false);
  EXPECT_EQ(letter.localPosition, (Vec2{50, 60}));
  EXPECT_FALSE(animator.isPlaying());
}

TEST_F(AnimatorTest, FadingStatesDriveTheFadeGroup) {
  GameObject& page = scene().CreateObject("page");
  FadeGroup& fade = page.AddComponent<FadeGroup>();
  Animator& animator = page.AddComponent<Animator>();
  animator.Play("HideWord");  // 0.3 s
  // Two frames make 0.5 s, beyond the clip's 0.3 s, so the final pose is held: fully faded and
  // shrunk to nothing.
  Frames(2);
  EXPECT_FLOAT_EQ(fade.alpha, 0);
  EXPECT_FLOAT_EQ(page.localScale.x, 0);
}

TEST_F(AnimatorTest, UnknownStateLeavesTheObjectAlone) {
  GameObject& o = scene().CreateObject("o");
  Animator& animator = o.AddComponent<Animator>();
  animator.Play("Dance");
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_FALSE(animator.isPlaying());
}

TEST_F(AnimatorTest, RegisteredClipPlaysByName) {
  // The clip gets the pose from the start of play and its progress from 0 to 1. It sets the
  // position from that pose each time, so frames do not add up: 0.25 of 0.5 s gives -50, the end
  // gives -100.
  Animator::RegisterClip("Lift", {0.5f, false, [](GameObject& o, const AnimationClip::Pose& p, float t) {
                                    o.localPosition = p.position + Vec2{0, -100 * t};
                                  }});
  GameObject& o = scene().CreateObject("o");
  Animator& animator = o.AddComponent<Animator>();
  animator.Play("Lift");
  Frames(1);
  EXPECT_EQ(o.localPosition, (Vec2{0, -50}));
  Frames(1);
  EXPECT_EQ(o.localPosition, (Vec2{0, -100}));
}

// --- particle burst ---

using ParticleBurstTest = EngineFixture;

TEST_F(ParticleBurstTest, EmittedParticlesAreDrawnThenExpire) {
  GameObject& o = scene().CreateObject("coins");
  o.localPosition = {360, 640};
  ParticleBurst& burst = o.AddComponent<ParticleBurst>();
  // Lifetimes vary between 0.7 and 1 of this value, so all ten live at 0.5 s and none at 1 s.
  burst.lifetime = 1;
  burst.Emit(10);
  EXPECT_EQ(burst.aliveCount(), 10);
  Frames(1);
  // One draw command for each living particle.
  EXPECT_EQ(engine.drawList().commands().size(), 10u);
  const DrawCommand& c = engine.drawList().commands()[0];
  EXPECT_LT(c.tint.a, 1) << "fading with age";
  EXPECT_GT(c.tint.a, 0);
  Frames(1);
  EXPECT_EQ(burst.aliveCount(), 10) << "none dies before 0.7 of its lifetime";
  Frames(2);
  EXPECT_EQ(burst.aliveCount(), 0);
  EXPECT_TRUE(engine.drawList().commands().empty());
}

TEST_F(ParticleBurstTest, PoolCapsTheCount) {
  ParticleBurst& burst = scene().CreateObject("o").AddComponent<ParticleBurst>();
  burst.Emit(150);
  burst.Emit(150);
  // The two calls ask for 300 in all, so this holds only while the default cap is not above 300.
  EXPECT_EQ(burst.aliveCount(), burst.maxParticles);
}

// --- line renderer ---

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Twice the signed area of the triangle p, a, b: its sign tells on which side of the edge p
  // lies. A point is inside when no two edges disagree, whichever way the triangle winds, and a
  // point on an edge counts as inside. For (0,0), (10,0), (0,10) the point (1,1) gives 10, 80, 10
  // and is inside; (11,1) gives 10, -20, 110 and is not.
  const auto side = [](Vec2 p, Vec2 a, Vec2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

bool Covers(const DrawCommand& c, Vec2 p) {
  // Every three vertices form a triangle. Adding to i instead of subtracting from size() keeps an
  // empty mesh from wrapping round the unsigned number.
  for (std::size_t i = 0; i + 2 < c.mesh.size(); i += 3)
    if (InTriangle(p, c.mesh[i].position, c.mesh[i + 1].position, c.mesh[i + 2].position)) return true;
  return false;
}

using LineRendererTest = EngineFixture;

TEST_F(LineRendererTest, StraightLineIsABandOfItsWidth) {
  LineRenderer& line = scene().CreateObject("line").AddComponent<LineRenderer>();
  line.width = 20;
  line.smooth = false;
  line.AddPoint({100, 100});
  Frames(1);
  EXPECT_TRUE(engine.drawList().commands().empty()) << "one point is no line";
  line.AddPoint({300, 100});
  Frames(1);
  ASSERT_EQ(engine.drawList().commands().size(), 1u);
  const DrawCommand& c = engine.drawList().commands()[0];
  ASSERT_TRUE(c.isMesh());
  ASSERT_EQ(c.mesh.size() % 3, 0u);
  // Width 20 is 10 to each side, so the band covers y from 90 to 110: 109 is in, 111 is out. At x
  // 310 the line has ended, with no cap beyond its last point.
  EXPECT_TRUE(Covers(c, {200, 100}));
  EXPECT_TRUE(Covers(c, {200, 109}));
  EXPECT_FALSE(Covers(c, {200, 111}));
  EXPECT_FALSE(Covers(c, {310, 100}));
}

TEST_F(LineRendererTest, SmoothCurvePassesThroughEveryPointAndFollowsTheFinger) {
  LineRenderer& line = scene().CreateObject("line").AddComponent<LineRenderer>();
  line.width = 10;
  line.color = {1, 0, 0, 1};
  line.SetPoints({{100, 100}, {200, 300}, {300, 100}});
  Frames(1);
  const DrawCommand& c = engine.drawList().commands()[0];
  // The ends lie on the mesh's border, so they are checked a hair along the curve.
  EXPECT_TRUE(Covers(c, {100.5f, 101}));
  EXPECT_TRUE(Covers(c, {200, 300}));
  EXPECT_TRUE(Covers(c, {299.5f, 101}));
  // This point lies on the straight way between the two ends, far below the middle point's y of
  // 300.
  EXPECT_FALSE(Covers(c, {200, 100})) << "the curve does not cut the corner";
  EXPECT_EQ(c.mesh[0].color, line.color);

  // Replaces the third point instead of adding a fourth, so the old end at (300, 100) must be bare
  // afterwards.
  line.SetLastPoint({300, 500});
  line.color = {0, 1, 0, 1};
  Frames(1);
  // Fetched again after the frame, since the draw list has been filled anew.
  const DrawCommand& moved = engine.drawList().commands()[0];
  EXPECT_TRUE(Covers(moved, {299.5f, 499}));
  EXPECT_FALSE(Covers(moved, {300, 100}));
  EXPECT_EQ(moved.mesh[0].color, line.color) << "a new colour rebuilds the mesh";
}

// --- random ---

std::vector<float> Draws() {
  // Mixes whole and fractional draws, so a replay has to match for both kinds. Whole numbers below
  // 1000 fit a float exactly.
  std::vector<float> out;
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<float>(Random::Range(0, 1000)));
  for (int i = 0; i < 8; ++i) out.push_back(Random::Value());
  return out;
}

TEST(RandomTest, FixedSeedReplaysTheSameSequence) {
  Random::Seed(1234);
  const std::vector<float> first = Draws();
  Random::Seed(1234);
  EXPECT_EQ(Draws(), first);
  Random::Seed(1235);
  EXPECT_NE(Draws(), first);
}

TEST(RandomTest, IntegerRangeExcludesItsTop) {
  // The seed makes the 200 draws the same on each run, so seeing the bottom value is not left to
  // luck.
  Random::Seed(1);
  bool sawBottom = false;
  for (int i = 0; i < 200; ++i) {
    const int v = Random::Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawBottom = sawBottom || v == 3;
  }
  EXPECT_TRUE(sawBottom);
  // An empty range gives its lower bound, and a reversed float range gives its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(2.f, 1.f), 2.f);
}

}  // namespace
}  // namespace engine::test
