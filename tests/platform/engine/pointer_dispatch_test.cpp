/*
 * Checks which object a pointer reaches. The button tests send taps and presses through the
 * fixture and count listener calls; the scroll tests also watch how far the content moves. The
 * collider and cover tests send no events and ask the engine directly, with HitTestColliders and
 * CoverAt. The parameterised tests build a plain arrangement first and let the case alter it just
 * before the query, so that a case isolates one rule of stacking, tags, grouping or activity.
 */
#include <functional>
#include <string>

#include "engine_fixture.h"
#include "platform/engine/button.h"
#include "platform/engine/collider.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/scroll_content.h"

namespace engine::test {
namespace {

constexpr Vec2 kCentre{360, 640};

// The position is relative to the parent. The Image is what makes the box take the pointer, since
// raycastTarget is on unless a case turns it off.
GameObject& AddBox(GameObject& parent, std::string name, Vec2 position, Vec2 size) {
  GameObject& o = parent.AddChild(std::move(name));
  o.localPosition = position;
  o.size = size;
  o.AddComponent<Image>();
  return o;
}

// The listener keeps the pointer to the counter, so the counter must live as long as clicks can
// still arrive.
Button& AddButton(GameObject& parent, std::string name, Vec2 position, int* clicks) {
  GameObject& o = AddBox(parent, std::move(name), position, {200, 100});
  Button& b = o.AddComponent<Button>();
  b.AddListener([clicks] { ++*clicks; });
  return b;
}

struct ClickCase {
  std::string name;
  // Changes the scene around a button at the centre of the canvas.
  std::function<void(Scene&, GameObject& button)> setup;
  bool clicks;
};

class ButtonClick : public EngineFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClick, TapReachesTheButtonOnlyWhenNothingStopsIt) {
  // The button hangs under a group and not under the root, so that a case can put a FadeGroup on
  // its parent.
  GameObject& group = scene().CreateObject("group");
  int clicks = 0;
  Button& button = AddButton(group, "button", kCentre, &clicks);
  // Runs once the button exists, so whatever a case creates comes later among the siblings and
  // lies on top, unless it is moved to index 0.
  GetParam().setup(scene(), button.gameObject());
  Tap(kCentre);
  EXPECT_EQ(clicks, GetParam().clicks ? 1 : 0);
}

// Covers the whole 720 x 1280 canvas, so a tap at the centre meets it first. It goes above what
// the root already holds.
GameObject& FullScreenOverlay(Scene& s) { return AddBox(s.root(), "overlay", kCentre, {720, 1280}); }

// The two switches of a FadeGroup differ. With blocksRaycasts off, its objects drop out of hit
// testing: an overlay lets the tap through, and a button in such a group is not found. With
// interactable off they are still hit: an overlay goes on swallowing the tap, and a button takes
// it without a click.
INSTANTIATE_TEST_SUITE_P(
    Pointer, ButtonClick,
    ::testing::Values(
        ClickCase{"Plain", [](Scene&, GameObject&) {}, true},
        ClickCase{"ImageOnTopBlocks", [](Scene& s, GameObject&) { FullScreenOverlay(s); }, false},
        ClickCase{"ImageOnTopThatIsNoRaycastTarget",
                  [](Scene& s, GameObject&) { FullScreenOverlay(s).GetComponent<Image>()->raycastTarget = false; },
                  true},
        ClickCase{"ImageBelowDoesNotBlock",
                  [](Scene& s, GameObject&) { FullScreenOverlay(s).SetSiblingIndex(0); }, true},
        ClickCase{"LabelOnTop",
                  [](Scene& s, GameObject&) {
                    GameObject& o = s.CreateObject("caption");
                    o.localPosition = kCentre;
                    o.size = {720, 1280};
                    // As large as the overlay and on top like it, yet the button is still clicked:
                    // a text does not take the pointer.
                    o.AddComponent<Label>("سلام");
                  },
                  true},
        ClickCase{"OverlayGroupThatDoesNotBlockRaycasts",
                  [](Scene& s, GameObject&) { FullScreenOverlay(s).AddComponent<FadeGroup>().blocksRaycasts = false; },
                  true},
        ClickCase{"OverlayGroupNotInteractableStillBlocks",
                  [](Scene& s, GameObject&) { FullScreenOverlay(s).AddComponent<FadeGroup>().interactable = false; },
                  false},
        ClickCase{"GroupNotInteractable",
                  [](Scene&, GameObject& b) { b.parent()->AddComponent<FadeGroup>().interactable = false; }, false},
        ClickCase{"GroupNotBlockingRaycasts",
                  [](Scene&, GameObject& b) { b.parent()->AddComponent<FadeGroup>().blocksRaycasts = false; }, false},
        ClickCase{"ButtonNotInteractable",
                  [](Scene&, GameObject& b) { b.GetComponent<Button>()->interactable = false; }, false},
        ClickCase{"ButtonInactive", [](Scene&, GameObject& b) { b.SetActive(false); }, false},
        ClickCase{"TapOutside", [](Scene&, GameObject& b) { b.localPosition = {100, 100}; }, false}),
    [](const auto& info) { return info.param.name; });

using PointerTest = EngineFixture;

TEST_F(PointerTest, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
  int left = 0, right = 0;
  // Both buttons are 200 wide, so they span x 100 to 300 and 420 to 620 and the pointer really
  // leaves one for the other.
  AddButton(scene().root(), "left", {200, 640}, &left);
  AddButton(scene().root(), "right", {520, 640}, &right);
  Press({200, 640});
  Move({520, 640});
  Release({520, 640});
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
  // A click needs press and release on the same button. This tap checks that the abandoned press
  // has left no state behind.
  Tap({520, 640});
  EXPECT_EQ(right, 1) << "the next tap is not spoilt by the last one";
}

TEST_F(PointerTest, ButtonDestroyedWhilePressedIsForgotten) {
  int clicks = 0;
  Button& b = AddButton(scene().root(), "b", kCentre, &clicks);
  Press(kCentre);
  b.gameObject().Destroy();
  // Lets a frame pass with the pointer still down, so that the release arrives when its pressed
  // button is gone.
  Frames(1);
  Release(kCentre);
  EXPECT_EQ(clicks, 0);
}

// A 400 x 400 viewport at the centre over a 400 x 1200 column that starts at its top, with a button
// 100 units below the viewport's top edge.
class ScrollTest : public EngineFixture {
 protected:
  // The viewport spans y 440 to 840. With its top aligned there, the 1200 high column has its
  // centre at 440 + 600 = 1040, so local y -500 puts the button at 540 on the canvas.
  ScrollTest() {
    GameObject& view = AddBox(scene().root(), "view", kCentre, {400, 400});
    scroll = &view.AddComponent<ScrollContent>();
    content = &view.AddChild("content");
    content->size = {400, 1200};
    scroll->content = content;
    // Needs the content set above, as it is what gets moved. 0 is the top end of the column and 1
    // the bottom end.
    scroll->SetNormalizedPosition(0);
    button = &AddButton(*content, "button", {0, -500}, &clicks);
  }
  // Worked out anew on each call, because the button moves with the content.
  Vec2 ButtonCentre() const { return button->gameObject().WorldRect().Center(); }

  ScrollContent* scroll = nullptr;
  GameObject* content = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollTest, DragOverAButtonScrollsAndDoesNotClick) {
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(ButtonCentre(), (Vec2{360, 540}));
  const float start = content->localPosition.y;
  Press({360, 540});
  Move({360, 500});
  Move({360, 440});
  // The finger went from 540 to 440 in two moves and the content follows by the full 100: no part
  // of the way is lost to deciding that this is a drag.
  EXPECT_EQ(content->localPosition.y, start - 100) << "the content follows the finger";
  Release({360, 440});
  EXPECT_EQ(clicks, 0);
  Frames(8);
  EXPECT_LT(content->localPosition.y, start - 100) << "it glides on after release";
  // Moving the content up brings its lower part into view, which raises the position above 0.
  EXPECT_GT(scroll->normalizedPosition(), 0);
}

TEST_F(ScrollTest, TapWithoutADragClicksTheButtonAndLeavesTheContent) {
  const Vec2 start = content->localPosition;
  Tap(ButtonCentre());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(content->localPosition, start);
}

// The first drag pulls down by 200 at the top end, where there is nothing more to show, and stays
// at 0. The second pulls up by 2740, far more than the 1200 - 400 = 800 the column can travel, and
// is held at 1.
TEST_F(ScrollTest, DragStopsAtTheEnds) {
  Press({360, 540});
  Move({360, 740});
  Release({360, 740});
  EXPECT_EQ(scroll->normalizedPosition(), 0);
  Press({360, 740});
  Move({360, -2000});
  Release({360, -2000});
  // Gives the glide after the release time to run, to check that it does not carry the content
  // past the end either.
  Frames(4);
  EXPECT_EQ(scroll->normalizedPosition(), 1);
}

// The button is active and right under the finger; only the viewport, whose lower edge is at 840,
// keeps the tap from it.
TEST_F(ScrollTest, ButtonOutsideTheViewportTakesNoTap) {
  int hiddenClicks = 0;
  AddButton(*content, "hidden", {0, 100}, &hiddenClicks);  // 1140 on the canvas, below the viewport
  Tap({360, 1140});
  EXPECT_EQ(hiddenClicks, 0) << "the viewport clips hits as it clips drawing";
}

// --- colliders ---

struct ColliderCase {
  std::string name;
  std::function<void(GameObject& above)> setup;
  Vec2 point;
  std::string tag;
  std::string expected;  // empty: no hit
};

class ColliderHit : public EngineFixture, public ::testing::WithParamInterface<ColliderCase> {};

// Both colliders fill the same box around (100, 100), and the second one made lies on top. Where a
// case rules out the top one, the expected "below" shows that the search goes on beneath it
// instead of giving up.
TEST_P(ColliderHit, TopmostMatchingColliderWins) {
  const ColliderCase& c = GetParam();
  for (const char* name : {"below", "above"}) {
    GameObject& o = scene().CreateObject(name);
    o.localPosition = {100, 100};
    o.size = {80, 80};
    o.SetTag("Letter");
    o.AddComponent<Collider>();
  }
  c.setup(*scene().Find("above"));
  GameObject* hit = engine.HitTestColliders(c.point, c.tag);
  EXPECT_EQ(hit ? hit->name() : "", c.expected);
}

// In the scaled case the half width of 40 doubles, so the upper box reaches 180 and takes the
// point at 170; the unscaled one beneath ends at 140.
INSTANTIATE_TEST_SUITE_P(
    Pointer, ColliderHit,
    ::testing::Values(
        ColliderCase{"SameTag", [](GameObject&) {}, {100, 100}, "Letter", "above"},
        ColliderCase{"OtherTagOnTop", [](GameObject& o) { o.SetTag("Other"); }, {100, 100}, "Letter", "below"},
        ColliderCase{"AnyTag", [](GameObject& o) { o.SetTag("Other"); }, {100, 100}, "", "above"},
        ColliderCase{"DisabledOnTop", [](GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); },
                     {100, 100}, "Letter", "below"},
        ColliderCase{"InactiveOnTop", [](GameObject& o) { o.SetActive(false); }, {100, 100}, "Letter", "below"},
        ColliderCase{"CircleMissesItsBoxCorner",
                     [](GameObject& o) {
                       Collider* c = o.GetComponent<Collider>();
                       c->shape = Collider::Shape::Circle;
                       // The box reaches to 140 and would hold (135, 135), but that point is about
                       // 49 from the centre, beyond the radius of 30.
                       c->radius = 30;
                     },
                     {135, 135}, "Letter", "below"},
        ColliderCase{"ScaledObject",
                     [](GameObject& o) { o.localScale = {2, 2}; }, {170, 170}, "Letter", "above"},
        ColliderCase{"Outside", [](GameObject&) {}, {300, 300}, "Letter", ""}),
    [](const auto& info) { return info.param.name; });

// --- what covers a target ---

struct CoverCase {
  std::string name;
  // Changes the scene around a collider-only target (no graphic of its own) at the centre.
  std::function<void(Engine&, GameObject& target)> setup;
  std::string expected;  // empty: nothing covers the target
};

class Cover : public EngineFixture, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(Cover, OnlyWhatTakesThePointerAboveTheTargetCoversIt) {
  GameObject& target = scene().CreateObject("target");
  target.localPosition = kCentre;
  target.size = {80, 80};
  target.AddComponent<Collider>();
  GetParam().setup(engine, target);
  // The target is passed along with the point because a panel covers it only when it lies higher
  // than the target. Null means that the pointer would get through.
  GameObject* cover = engine.CoverAt(target, kCentre);
  EXPECT_EQ(cover ? cover->name() : "", GetParam().expected);
}

// A child of the target lies above it but belongs to it, so "face" is no cover. An object in the
// persistent scene lies over the active scene, so it covers the target without sharing its root.
INSTANTIATE_TEST_SUITE_P(
    Pointer, Cover,
    ::testing::Values(
        CoverCase{"Nothing", [](Engine&, GameObject&) {}, ""},
        CoverCase{"PanelOnTop", [](Engine& e, GameObject&) { FullScreenOverlay(*e.scenes().active()); }, "overlay"},
        CoverCase{"PanelBelow",
                  [](Engine& e, GameObject&) { FullScreenOverlay(*e.scenes().active()).SetSiblingIndex(0); }, ""},
        CoverCase{"PanelOnTopThatIsNoRaycastTarget",
                  [](Engine& e, GameObject&) {
                    FullScreenOverlay(*e.scenes().active()).GetComponent<Image>()->raycastTarget = false;
                  },
                  ""},
        CoverCase{"PanelOnTopInAGroupThatLetsRaycastsThrough",
                  [](Engine& e, GameObject&) {
                    FullScreenOverlay(*e.scenes().active()).AddComponent<FadeGroup>().blocksRaycasts = false;
                  },
                  ""},
        CoverCase{"PanelOnTopElsewhere",
                  [](Engine& e, GameObject&) { AddBox(e.scenes().active()->root(), "badge", {100, 100}, {80, 80}); },
                  ""},
        CoverCase{"TheTargetsOwnChild", [](Engine&, GameObject& t) { AddBox(t, "face", {0, 0}, {80, 80}); }, ""},
        CoverCase{"ChildOfAPanelOnTop",
                  [](Engine& e, GameObject&) {
                    // The panel has no graphic itself, so it cannot take the pointer; the cover
                    // reported is the child that does.
                    GameObject& panel = e.scenes().active()->CreateObject("panel");
                    AddBox(panel, "okButton", kCentre, {200, 100});
                  },
                  "okButton"},
        CoverCase{"KeptObjectOverTheScene",
                  [](Engine& e, GameObject&) { FullScreenOverlay(e.scenes().persistent()); }, "overlay"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine::test
