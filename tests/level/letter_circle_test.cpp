/*
 * Drives the letter circle with injected pointer, text and key events and checks what they select,
 * spell, draw and hand over for checking. Open builds a scene with nothing but the circle,
 * replaces the word check with one that records the word, and waits until the letters are at rest;
 * the pointer helpers aim at the letters' positions on screen. Most tests then swipe or type and
 * end with a lift or Enter, which must send the word and clear the selection. The driver tests
 * reach the circle through script lines, and the curve tests at the end need no scene.
 */
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver/script_driver.h"
#include "app/level/letter_circle_view.h"
#include "board/circle_word_script.h"
#include "board/spline_script.h"
#include "level/bezier_path.h"
#include "platform/engine/backend.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "platform/engine/line_renderer.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "screen/game_manager.h"
#include "support/game_fixture.h"

namespace {

using engine::Vec2;

class LetterCircleTest : public GameFixture {
 protected:
  // A level screen that is only the circle, its letters placed and at rest.
  void Open(const std::string& letters) {
    // A fixed seed makes the random choices the same on every run, so positions and orders do not
    // vary between runs.
    engine::Random::Seed(7);
    // A test may open several circles, as the radius test does, so each gets its own scene name.
    // The builder keeps its own copy of the letters, because it runs later, when the scene is
    // loaded.
    const std::string name = "Circle" + std::to_string(++opened_);
    engine->scenes().Register(name, [letters](engine::Scene& scene) {
      engine::GameObject& canvas = scene.CreateObject("Canvas");
      canvas.localPosition = {engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
      canvas.size = {engine::kCanvasWidth, engine::kCanvasHeight};
      engine::GameObject& controller = scene.CreateObject("GameManager");
      auto& gm = controller.AddComponent<GameManager>();
      gm.mainMenu = false;
      gm.inPlay.mainWordText = letters;
      LetterCircleView::Build(gm, canvas);
    });
    engine->scenes().LoadScene(name);
    Frames(1);
    // Taken again after each load, since the new scene has its own manager and the old pointer
    // belongs to the scene before it.
    gm = GameManager::Core;
    // Stands in for the real check, so no answer grid is needed. It copies the word while the lift
    // is being handled, before the circle empties mainWriteText.
    gm->letterCircle.checkSpelledWord = [this] { checked.push_back(gm->letterCircle.mainWriteText); };
    gm->letterCircle.WriteWordEmpty();
    gm->letterCircle.CurvedRender();
    gm->StartCoroutine(gm->letterCircle.CircleWordBuilder());
    Frames(1);
    WaitForCircle();
  }
  void WaitForCircle() {
    // The limit of 600 frames turns a circle that never settles into a failure instead of an
    // endless loop. The assertion leaves only this helper; the test that called it carries on.
    for (int i = 0; i < 600 && gm->letterCircle.rearrangeCircleWord; ++i) Frames(1);
    ASSERT_FALSE(gm->letterCircle.rearrangeCircleWord);
    Frames(60);  // the last glyph reaches the rim
  }

  Vec2 At(int letter) const { return gm->letterCircle.circleWords[letter]->wRe->WorldPosition(); }
  Vec2 Centre() const { return gm->letterCircle.circleWordParent->WorldPosition(); }
  void Pointer(engine::InputEvent::Kind kind, Vec2 at) {
    // One event, then one frame, so each event is handled before the next is sent.
    engine->Inject({kind, at, {}, engine::Key::None});
    Frames(1);
  }
  void Down(int letter) { Pointer(engine::InputEvent::Kind::PointerDown, At(letter)); }
  // Leaves the colliders first, as a finger crossing the gap between letters does.
  void MoveTo(int letter) {
    Pointer(engine::InputEvent::Kind::PointerMove, Centre());
    Pointer(engine::InputEvent::Kind::PointerMove, At(letter));
  }
  // Lifts at the centre, away from the letters, so that the lift itself does not touch another
  // one.
  void Up() { Pointer(engine::InputEvent::Kind::PointerUp, Centre()); }
  void Type(const std::string& text) {
    engine->Inject({engine::InputEvent::Kind::Text, {}, text, engine::Key::None});
    Frames(1);
  }
  void Key(engine::Key key) {
    engine->Inject({engine::InputEvent::Kind::KeyDown, {}, {}, key});
    Frames(1);
  }
  // Turns the selected slots back into positions on the circle. It compares objects and not
  // letters, so the two A's of "ABAC" stay distinct, and it reads no slot beyond
  // circleSelectNumber.
  std::vector<int> Selected() const {
    std::vector<int> out;
    for (int i = 0; i < gm->letterCircle.circleSelectNumber; ++i)
      for (std::size_t j = 0; j < gm->letterCircle.circleWords.size(); ++j)
        if (gm->letterCircle.circleWordSelect[i] == gm->letterCircle.circleWords[j]) out.push_back(static_cast<int>(j));
    return out;
  }
  // The state after a swipe has ended. It looks at every slot and every letter, not just the used
  // ones, because a pointer or a light left over would leak into the next swipe.
  void ExpectCleared() const {
    EXPECT_EQ(gm->letterCircle.circleSelectNumber, 0);
    EXPECT_EQ(gm->letterCircle.mainWriteText, "");
    EXPECT_FALSE(gm->letterCircle.WriteWordRoot->activeSelf());
    EXPECT_FALSE(gm->letterCircle.curvedLine->activeSelf());
    EXPECT_TRUE(gm->letterCircle.lineRender->points().empty());
    for (CircleWordScript* slot : gm->letterCircle.circleWordSelect) EXPECT_EQ(slot, nullptr);
    for (CircleWordScript* letter : gm->letterCircle.circleWords) {
      EXPECT_FALSE(letter->selectWord);
      EXPECT_FALSE(letter->lightRoot->activeSelf());
    }
    for (engine::GameObject* point : gm->letterCircle.pointCurve) EXPECT_FALSE(point->activeSelf());
  }

  GameManager* gm = nullptr;
  // The words handed over for checking, in order. The list is not emptied between swipes, so a
  // test compares everything it has sent so far.
  std::vector<std::string> checked;
  int opened_ = 0;
};

TEST_F(LetterCircleTest, RadiusAndScaleFollowTheNumberOfLetters) {
  struct Case {
    int n;
    int radius;
    float scale;  // 1: the circle keeps its own scale
  };
  const std::vector<Case> cases = {{3, 120, 1},       {4, 120, 1},      {6, 120, 1},       {7, 141, 0.8143f},
                                   {8, 148, 0.75f},   {9, 154, 0.70f},  {10, 184, 0.71f},  {11, 189, 0.6773f},
                                   {12, 252, 0.55f},  {13, 256, 0.5269f}, {14, 259, 0.5071f}};
  const std::string alphabet = "ABCDEFGHIJKLMN";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    Open(alphabet.substr(0, c.n));
    ASSERT_EQ(gm->letterCircle.circleWords.size(), static_cast<std::size_t>(c.n));
    EXPECT_NEAR(gm->letterCircle.circleWordParent->localScale.x, c.scale, 1e-4);
    const float step = 360.f / c.n;
    for (int i = 0; i < c.n; ++i) {
      CircleWordScript& letter = *gm->letterCircle.circleWords[i];
      EXPECT_EQ(letter.gameObject().name(), "CircleWord_" + std::to_string(i + 1));
      EXPECT_EQ(letter.GetWord(), alphabet.substr(i, 1));
      // The letter keeps the unscaled radius; the shrinking comes from the parent's scale. With 7
      // letters the radius is 141, but on screen it is 141 * 0.8143, about 115.
      EXPECT_EQ(letter.wordRadios, c.radius);
      EXPECT_NEAR(letter.cardRotate, i * step, 1e-3);
      // On screen: at the radius (scaled), letter 0 straight up, then counter-clockwise (y grows down).
      const float angle = i * step * 3.14159265f / 180;
      // With 4 letters, letter 1 has an angle of 90 degrees: the sine is 1 and the cosine 0, so it
      // lies 120 to the left of the centre. Both signs are negative because letter 0 is at the top
      // and the order runs to the left from there.
      const Vec2 expected = Centre() + Vec2{-std::sin(angle), -std::cos(angle)} * (c.radius * c.scale);
      EXPECT_NEAR(At(i).x, expected.x, 0.05f);
      EXPECT_NEAR(At(i).y, expected.y, 0.05f);
    }
  }
}

TEST_F(LetterCircleTest, SwipingBackTakesOnlyTheLastLetterOff) {
  struct Case {
    std::vector<int> path;
    std::vector<int> selected;
  };
  // Entering the letter before the last takes the last one off; entering any other selected letter
  // does nothing. In the final case the return to B removes C, and D then joins after B, giving A,
  // B, D.
  const std::vector<Case> cases = {
      {{0, 1, 2, 1}, {0, 1}},     // back onto the one before the last
      {{0, 1, 2, 1, 0}, {0}},     // and once more
      {{0, 1, 2, 0}, {0, 1, 2}},  // two back: ignored
      {{0, 1, 2, 1, 3}, {0, 1, 3}},
  };
  Open("ABCDE");
  const std::string letters = "ABCDE";
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.path));
    Down(c.path[0]);
    for (std::size_t i = 1; i < c.path.size(); ++i) MoveTo(c.path[i]);
    EXPECT_EQ(Selected(), c.selected);
    std::string word;
    for (int i : c.selected) word += letters[i];
    EXPECT_EQ(gm->letterCircle.mainWriteText, word);
    EXPECT_EQ(gm->letterCircle.WriteWordText->text(), word);
    EXPECT_TRUE(gm->letterCircle.WriteWordRoot->activeSelf());
    // The line: one point on each selected glyph, in order, and one under the finger.
    ASSERT_EQ(gm->letterCircle.lineRender->points().size(), c.selected.size() + 1);
    for (std::size_t i = 0; i < c.selected.size(); ++i) {
      EXPECT_NEAR(gm->letterCircle.lineRender->points()[i].x, At(c.selected[i]).x, 0.01f);
      EXPECT_NEAR(gm->letterCircle.lineRender->points()[i].y, At(c.selected[i]).y, 0.01f);
    }
    // The end of the line follows the finger and not the selection: after 0, 1, 2, 0 the last
    // selected letter is 2, but the line ends at letter 0, where the finger is.
    EXPECT_EQ(gm->letterCircle.lineRender->points().back(), At(c.path.back()));
    Up();
    ExpectCleared();
  }
  // One word per swipe, in the order of the cases. The third is still "ABC", because going back
  // two letters was ignored.
  EXPECT_EQ(checked, (std::vector<std::string>{"AB", "A", "ABC", "ABD"}));
}

TEST_F(LetterCircleTest, ALetterCountsOncePerEntryIntoTheColliders) {
  Open("ABCDE");
  // Colliders big enough to touch, so the finger can slide from one into the next.
  for (CircleWordScript* letter : gm->letterCircle.circleWords)
    letter->wRe->GetComponent<engine::Collider>()->radius = 80;
  // At a circle radius of 120, five letters stand about 141 apart, less than the 160 two of these
  // colliders span, so they overlap. Moving straight to the neighbour never leaves the colliders
  // and adds nothing; MoveTo passes the centre, which is 120 from every letter and so outside all
  // of them, and the next touch counts.
  Down(0);
  Pointer(engine::InputEvent::Kind::PointerMove, At(1));
  EXPECT_EQ(Selected(), std::vector<int>{0});
  MoveTo(1);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
  Up();
}

TEST_F(LetterCircleTest, LiftingAfterOneLetterChecksItAndClearsTheSelection) {
  Open("ABCDE");
  // A few idle frames first: with the pointer up and nothing selected, the circle must not send an
  // empty word.
  Frames(5);
  EXPECT_TRUE(checked.empty()) << "no swipe, nothing to check";
  Down(3);
  EXPECT_TRUE(gm->letterCircle.startClickToWords);
  Up();
  EXPECT_EQ(checked, std::vector<std::string>{"D"});
  EXPECT_FALSE(gm->letterCircle.startClickToWords);
  ExpectCleared();
  // Pressing and lifting off the letters ends a swipe with nothing to check.
  Pointer(engine::InputEvent::Kind::PointerDown, Centre());
  Up();
  // Still only the "D" from before, so a press that touched no letter sends nothing.
  EXPECT_EQ(checked.size(), 1u);
}

TEST_F(LetterCircleTest, PitchRisesAnEighthPerLetterAndComesBack) {
  Open("ABCDE");
  // pitchEffect is static and shared by all letters, so the test measures from its value at the
  // start and does not assume a number.
  const float start = CircleWordScript::pitchEffect;
  Down(0);
  MoveTo(1);
  MoveTo(2);
  EXPECT_FLOAT_EQ(CircleWordScript::pitchEffect, start + 0.375f);
  // Each letter keeps the pitch it was picked with: 0.125, 0.25 and 0.375 above the start, while
  // the shared value stands at the last of these.
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(gm->letterCircle.circleWords[i]->audioFx->pitch(), start + 0.125f * (i + 1));
  // Going back takes one step off, from 0.375 to 0.25, and lifting returns the shared value to the
  // start, so the next word does not begin higher.
  MoveTo(1);
  EXPECT_FLOAT_EQ(CircleWordScript::pitchEffect, start + 0.25f);
  Up();
  EXPECT_FLOAT_EQ(CircleWordScript::pitchEffect, start);
}

TEST_F(LetterCircleTest, TouchesWaitWhileInputIsBlockedOrTheCircleIsBusy) {
  Open("ABCDE");
  // The whole swipe, from press to lift, happens while one of the flags is up, and neither may let
  // a letter in or start a swipe. The second flag is raised by hand, so no relabelling is really
  // running.
  for (bool* flag : {&gm->openHiddenBookPanel, &gm->letterCircle.rearrangeCircleWord}) {
    *flag = true;
    Down(0);
    MoveTo(1);
    Up();
    EXPECT_EQ(gm->letterCircle.circleSelectNumber, 0);
    EXPECT_FALSE(gm->letterCircle.startClickToWords);
    *flag = false;
  }
  EXPECT_TRUE(checked.empty());
}

TEST_F(LetterCircleTest, RearrangeRelabelsOnceUntilItHasFinished) {
  Open("ABCDE");
  gm->letterCircle.RefreshCircleWords();
  const std::string first = gm->inPlay.mainWordText;
  // The new order is set and saved by the call itself, while the letters on screen still have to
  // change; the labels are therefore compared only after the circle has settled.
  EXPECT_EQ(store.GetString("stRand", ""), first);
  EXPECT_TRUE(gm->letterCircle.rearrangeCircleWord);
  Frames(3);
  gm->letterCircle.RefreshCircleWords();
  EXPECT_EQ(gm->inPlay.mainWordText, first) << "a second press while relabelling is ignored";
  WaitForCircle();
  std::string shown;
  for (CircleWordScript* letter : gm->letterCircle.circleWords) shown += letter->GetWord();
  EXPECT_EQ(shown, first);
  // Sorting shows that the new order is a true shuffle: the same five letters, none lost and none
  // doubled.
  std::string sorted = shown;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, "ABCDE");
  gm->letterCircle.RefreshCircleWords();
  EXPECT_TRUE(gm->letterCircle.rearrangeCircleWord) << "a press after the relabelling counts";
}

TEST_F(LetterCircleTest, TheKeyboardSpellsFromTheCircle) {
  Open("ABAC");
  Type("A");
  Frames(3);  // the pointer is up, yet a typed word stays open
  Type("ZA");  // no Z on the circle; the second A is the other A
  // The letters stand at A0, B1, A2 and C3. The first A takes 0, Z is skipped, and the second A
  // takes 2 because 0 is already in use.
  EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
  Type("A");  // no free A left
  EXPECT_EQ(gm->letterCircle.mainWriteText, "AA");
  Type("C");
  // Backspace takes off the C just typed, so the selection is back to both A's, and the B typed
  // next makes "AAB".
  Key(engine::Key::Backspace);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
  // Two letters give two points; a swipe would have a third one under the finger.
  EXPECT_EQ(gm->letterCircle.lineRender->points().size(), 2u) << "a typed word's line ends on its last letter";
  Type("B");
  EXPECT_TRUE(checked.empty());
  Key(engine::Key::Enter);
  EXPECT_EQ(checked, std::vector<std::string>{"AAB"});
  ExpectCleared();
  // An open book panel blocks typing as it blocks touches.
  gm->openHiddenBookPanel = true;
  Type("A");
  EXPECT_EQ(gm->letterCircle.circleSelectNumber, 0);
}

TEST_F(LetterCircleTest, TheDriverSwipesTheLettersOfAWord) {
  Open("ABAC");
  // The driver gets a function that runs one frame, so it moves the game on through the fixture's
  // own clock.
  ScriptDriver driver(*engine, [this] { Frames(1); });
  std::string error;
  std::istringstream script("swipe CAA\nswipe AB\nswipe AAA\n");
  EXPECT_EQ(driver.Run(script, "play", error), 1);
  EXPECT_EQ(checked, (std::vector<std::string>{"CAA", "AB"}));
  EXPECT_EQ(error, "play:3: swipe: no free letter 'A' on the circle (in \"swipe AAA\")");
  ExpectCleared();
}

TEST_F(LetterCircleTest, TheDriverNeedsACircle) {
  ScriptDriver driver(*engine, [this] { Frames(1); });
  std::string error;
  std::istringstream script("swipe AB\n");
  EXPECT_EQ(driver.Run(script, "play", error), 1);
  EXPECT_EQ(error, "play:1: swipe: this screen has no letter circle (in \"swipe AB\")");
}

TEST(CurveMaths, SplinePiecesRunFromMidpointToMidpoint) {
  std::vector<Vec2> out;
  // Three points make one piece, from the midpoint (5, 0) to the midpoint (10, 5), bent towards
  // (10, 0). Four samples put t at 0, 1/3, 2/3 and 1, so the second x is (4*5 + 4*10 + 10) / 9 =
  // 70/9.
  SplineScript::Curve({{0, 0}, {10, 0}, {10, 10}}, 4, out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out.front(), (Vec2{5, 0}));
  EXPECT_NEAR(out[1].x, 70.f / 9, 1e-5);
  EXPECT_NEAR(out[1].y, 5.f / 9, 1e-5);
  EXPECT_EQ(out.back(), (Vec2{10, 5})) << "the last piece ends on its end point";

  // Four points make two pieces of two samples each. The first piece uses t = 0 and 1/2, leaving
  // its end (10, 5) to the second piece so that the point is not doubled; the last piece uses t =
  // 0 and 1.
  SplineScript::Curve({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], (Vec2{5, 0}));
  EXPECT_EQ(out[1], (Vec2{8.75f, 1.25f})) << "inner pieces stop short of their end";
  EXPECT_EQ(out[2], (Vec2{10, 5}));
  EXPECT_EQ(out[3], (Vec2{5, 10}));

  // Two points are too few for a piece. The result must be empty although out still held the
  // previous curve, so the call clears it first.
  SplineScript::Curve({{0, 0}, {1, 1}}, 20, out);
  EXPECT_TRUE(out.empty());
}

TEST(CurveMaths, BezierPathSamplesItsSegments) {
  BezierPath path;
  const Vec2 p0{0, 0}, p1{0, 30}, p2{30, 30}, p3{30, 0};
  path.CreateCurve({p0, p1, p2, p3});
  EXPECT_EQ(path.segments, 1);
  ASSERT_EQ(path.pathPoints.size(), 101u);
  EXPECT_EQ(path.pathPoints[0], p0);
  // The start appears twice, at 0 and at 1. From index 1 on, t is (index - 1) / 100, which is why
  // t = 1/2 is found at 51 and not at 50.
  EXPECT_EQ(path.pathPoints[1], p0);
  EXPECT_EQ(path.pathPoints[51], (Vec2{15, 22.5f}));  // t = 1/2: (p0 + 3 p1 + 3 p2 + p3) / 8

  // Seven points make two segments, because they share p3. The path still has 101 points, so each
  // segment gets half of the samples, and index 51 falls on the joint.
  path.CreateCurve({p0, p1, p2, p3, {60, 0}, {60, 30}, {90, 30}});
  EXPECT_EQ(path.segments, 2);
  ASSERT_EQ(path.pathPoints.size(), 101u);
  EXPECT_EQ(path.pathPoints[51], p3) << "the second segment starts where the first ends";

  // Fewer than four points cannot form a segment. The path must come out empty even though the
  // curve before it had filled it.
  for (int count = 0; count < 4; ++count) {
    path.CreateCurve(std::vector<Vec2>(count, p1));
    EXPECT_TRUE(path.pathPoints.empty()) << count;
  }
}

}  // namespace
