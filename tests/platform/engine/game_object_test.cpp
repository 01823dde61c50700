/*
 * Pins the rules of the object tree: when component hooks run, how activity passes from parent to
 * child, how objects are found, ordered, moved and copied, and what destruction cancels. The hook
 * tests attach logging components that append lines such as "a:Awake" to one shared log, and
 * compare it with the exact order expected. Some effects come at once within the call and others
 * wait for the next frame, so where a test calls Frames matters.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "lifecycle_log.h"
#include "platform/engine/image.h"
#include "platform/engine/templates.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;
using GameObjectTest = EngineFixture;

TEST_F(GameObjectTest, HooksRunInLifecycleOrder) {
  HookLog hooks = MakeHookLog();
  Log& log = *hooks;
  GameObject& o = scene().CreateObject("o");
  o.AddComponent<LifecycleLog>(hooks, "a");
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first frame
  // and comes just ahead of the first Update.
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
  Frames(2);
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
  log.clear();
  o.Destroy();
  // Destroy disables at once, but OnDestroy comes only with the next frame.
  EXPECT_EQ(log, (Log{"a:OnDisable"}));
  Frames(1);
  EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnDestroy"})) << "no Update once destroyed";
}

TEST_F(GameObjectTest, DeactivatingAParentDisablesTheSubtreeAndStartWaitsForActivation) {
  HookLog hooks = MakeHookLog();
  Log& log = *hooks;
  GameObject& parent = scene().CreateObject("parent");
  GameObject& child = parent.AddChild("child");
  child.AddComponent<LifecycleLog>(hooks, "child");
  Frames(1);
  // Drops the hooks from the setup, so the child's Start is already behind it and must not appear
  // again.
  log.clear();

  parent.SetActive(false);
  EXPECT_EQ(log, (Log{"child:OnDisable"}));
  // activeSelf is the object's own flag and stays set; activeInHierarchy also asks its parents.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  Frames(1);
  EXPECT_EQ(log.size(), 1u) << "no Update while inactive";

  GameObject& late = parent.AddChild("late");
  late.AddComponent<LifecycleLog>(hooks, "late");
  EXPECT_EQ(log.back(), "late:Awake") << "no OnEnable under an inactive parent";
  log.clear();
  parent.SetActive(true);
  Frames(1);
  // Both are enabled inside SetActive, in sibling order. In the frame after, the first child only
  // updates, as it had its Start earlier, while the late one gets its first Start and then its
  // Update.
  EXPECT_EQ(log, (Log{"child:OnEnable", "late:OnEnable", "child:Update", "late:Start", "late:Update"}));
}

TEST_F(GameObjectTest, ThePauseSignalReachesActiveComponentsOnceForEachChange) {
  HookLog hooks = MakeHookLog();
  Log& log = *hooks;
  scene().CreateObject("on").AddComponent<LifecycleLog>(hooks, "on");
  GameObject& off = scene().CreateObject("off");
  off.AddComponent<LifecycleLog>(hooks, "off");
  off.SetActive(false);
  // Placed in the persistent scene to show that the signal goes beyond the active scene.
  GameObject& kept = engine.scenes().persistent().root().AddChild("kept");
  kept.AddComponent<LifecycleLog>(hooks, "kept");
  Frames(1);
  // Returns the pause and resume lines seen since the last call and empties the log, so each check
  // below sees only its own event.
  const auto signals = [&log] {
    Log seen;
    for (const std::string& line : log)
      if (line.ends_with(":Pause") || line.ends_with(":Resume")) seen.push_back(line);
    log.clear();
    return seen;
  };
  // Called only to empty the log of the setup's hooks.
  signals();

  const auto send = [this](InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    backend.Push(e);
    Frames(1);
  };
  send(InputEvent::Kind::Pause);
  EXPECT_TRUE(engine.applicationPaused());
  EXPECT_EQ(signals(), (Log{"kept:Pause", "on:Pause"})) << "the persistent scene first, no inactive object";
  // The engine compares with its current state and passes on only a change, so components need not
  // guard against a repeated signal.
  send(InputEvent::Kind::Pause);
  EXPECT_EQ(signals(), Log{}) << "a second pause (minimised, then hidden) is no change";
  send(InputEvent::Kind::Resume);
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_EQ(signals(), (Log{"kept:Resume", "on:Resume"}));
  send(InputEvent::Kind::Resume);
  EXPECT_EQ(signals(), Log{});
}

TEST_F(GameObjectTest, DisabledComponentGetsNoUpdate) {
  HookLog hooks = MakeHookLog();
  Log& log = *hooks;
  auto& c = scene().CreateObject("o").AddComponent<LifecycleLog>(hooks, "a");
  c.SetEnabled(false);
  Frames(1);
  // With no frame between adding and disabling, neither Start nor Update has run.
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:OnDisable"}));
}

TEST_F(GameObjectTest, FindsByPathAndByName) {
  GameObject& ui = scene().CreateObject("UI");
  GameObject& panel = ui.AddChild("Panel");
  GameObject& button = panel.AddChild("Button");
  GameObject& hidden = ui.AddChild("Hidden");
  hidden.AddChild("Inside");
  hidden.SetActive(false);

  EXPECT_EQ(scene().Find("UI/Panel/Button"), &button);
  EXPECT_EQ(button.Path(), "UI/Panel/Button");
  // Path and Find are inverses: the path an object gives leads back to the same object.
  EXPECT_EQ(scene().Find(button.Path()), &button);
  EXPECT_EQ(ui.Find("Panel/Button"), &button);
  EXPECT_EQ(scene().Find("UI/Button"), nullptr) << "each step is one level";
  EXPECT_EQ(scene().Find("UI/Panel/Button/More"), nullptr);
  EXPECT_NE(scene().Find("UI/Hidden/Inside"), nullptr) << "paths reach inactive objects";

  EXPECT_EQ(scene().FindByName("Button"), &button);
  // A search by name skips inactive objects unless the second argument asks for them, whereas a
  // path does not care.
  EXPECT_EQ(scene().FindByName("Inside"), nullptr);
  EXPECT_NE(scene().FindByName("Inside", true), nullptr);

  button.Destroy();
  // No frame is run in between: lookups ignore a destroyed object even before its OnDestroy.
  EXPECT_EQ(scene().Find("UI/Panel/Button"), nullptr) << "gone as soon as it is destroyed";
  EXPECT_EQ(scene().FindByName("Button", true), nullptr);
}

TEST_F(GameObjectTest, SiblingOrderIsDrawOrderAndTheLastSiblingTakesThePointer) {
  GameObject& red = scene().CreateObject("red");
  GameObject& blue = scene().CreateObject("blue");
  // Same place and same size, so only the sibling order can decide which one is on top.
  for (GameObject* o : {&red, &blue}) {
    o->localPosition = {360, 640};
    o->size = {200, 200};
  }
  Image& redImage = red.AddComponent<Image>();
  redImage.color = {1, 0, 0, 1};
  Image& blueImage = blue.AddComponent<Image>();
  blueImage.color = {0, 0, 1, 1};
  Frames(1);
  ASSERT_EQ(engine.drawList().commands().size(), 2u);
  // Commands are drawn in list order, so the last one is on top. The raycast has to agree with it,
  // or a tap would go to something the player cannot see.
  EXPECT_EQ(engine.drawList().commands()[1].tint, blueImage.color);
  EXPECT_EQ(engine.RaycastGraphic({360, 640}), &blueImage);

  red.SetAsLastSibling();
  // Moving one object to the end shifts the others down, so blue becomes the first.
  EXPECT_EQ(red.SiblingIndex(), 1);
  EXPECT_EQ(blue.SiblingIndex(), 0);
  Frames(1);
  EXPECT_EQ(engine.drawList().commands()[1].tint, redImage.color);
  EXPECT_EQ(engine.RaycastGraphic({360, 640}), &redImage);

  red.SetSiblingIndex(-5);
  EXPECT_EQ(red.SiblingIndex(), 0) << "clamped to the first place";
}

TEST_F(GameObjectTest, ReparentingKeepsLocalValuesAndRefusesACycle) {
  GameObject& a = scene().CreateObject("a");
  GameObject& b = scene().CreateObject("b");
  a.localPosition = {100, 0};
  b.localPosition = {10, 20};
  b.SetParent(&a);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(b.localPosition, (Vec2{10, 20}));
  // The local position stays at (10, 20) and now counts from the parent at (100, 0), so the object
  // jumps on screen to (110, 20).
  EXPECT_EQ(b.WorldPosition(), (Vec2{110, 20}));

  // b already sits under a, so this would cut both off from the root in a loop. The call is
  // ignored and a keeps its old parent.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), &scene().root()) << "an object cannot go under its own child";
  // A null parent means the root of the scene, not an object without a place.
  b.SetParent(nullptr);
  EXPECT_EQ(b.parent(), &scene().root());
}

TEST_F(GameObjectTest, ReparentingUnderAnInactiveParentDisables) {
  HookLog hooks = MakeHookLog();
  Log& log = *hooks;
  GameObject& off = scene().CreateObject("off");
  off.SetActive(false);
  GameObject& o = scene().CreateObject("o");
  o.AddComponent<LifecycleLog>(hooks, "o");
  log.clear();
  o.SetParent(&off);
  EXPECT_FALSE(o.activeInHierarchy());
  // The object's own flag never changed; the move alone makes it inactive, and the hook runs at
  // once, without a frame.
  EXPECT_EQ(log, (Log{"o:OnDisable"}));
}

TEST_F(GameObjectTest, TemplatesMakeIndependentCopiesAndAnUnknownNameMakesNothing) {
  // The builder runs anew for each copy, on an object that already has the template's name, so
  // copies share no children.
  Templates::Register("Cell", [](GameObject& cell) {
    cell.size = {40, 40};
    cell.AddChild("Letter").AddComponent<Image>();
  });
  GameObject& row = scene().CreateObject("Row");
  GameObject* a = Templates::Instantiate("Cell", row);
  GameObject* b = Templates::Instantiate("Cell", row);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(row.childCount(), 2u);
  EXPECT_EQ(a->name(), "Cell");
  ASSERT_NE(b->Find("Letter"), nullptr);
  // Changing one copy's child must not show in the other.
  a->Find("Letter")->SetActive(false);
  EXPECT_TRUE(b->Find("Letter")->activeSelf());
  EXPECT_EQ(Templates::Instantiate("NoSuchTemplate", row), nullptr);
  EXPECT_EQ(row.childCount(), 2u);
}

TEST_F(GameObjectTest, DestroyingAParentCancelsItsChildrensDelayedCalls) {
  GameObject& parent = scene().CreateObject("Parent");
  GameObject& child = parent.AddChild("Child");
  Component& c = child.AddComponent<LifecycleLog>(MakeHookLog(), "child");
  int calls = 0;
  // A delay of zero still waits for a frame, which leaves time to destroy the parent first. The
  // two frames would have run the call if destruction had not reached down to the child's
  // component.
  c.Invoke([&] { ++calls; }, 0);
  parent.Destroy();
  Frames(2);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine::test
