/*
 * Checks a component that waits for a delay, if asked only after another object has reached a
 * wanted active state, then deactivates its listed objects and makes its listed buttons not
 * interactable. The fixture builds the objects in the active scene; a test starts the script by
 * activating its owner and then runs frames.
 */
#include "challenge/timer_script.h"

#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "support/game_fixture.h"

namespace {

class TimerScriptTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Scene& scene = *engine->scenes().active();
    owner = &scene.CreateObject("Timer");
    // Inactive before the script is added, so the fields below are set before activation starts
    // the delay.
    owner->SetActive(false);
    shown = &scene.CreateObject("Shown");
    button = &scene.CreateObject("Button").AddComponent<engine::Button>();
    script = &owner->AddComponent<TimerScript>();
    script->timer = 1;
    script->display = false;
    script->allobj_trans = {shown};
    script->uiButtonInteractable = {button};
  }
  engine::GameObject* owner = nullptr;
  engine::GameObject* shown = nullptr;
  engine::Button* button = nullptr;
  TimerScript* script = nullptr;
};

TEST_F(TimerScriptTest, ActsOnceItsDelayHasPassed) {
  owner->SetActive(true);
  // 50 frames stay short of the one-second delay; the 15 after them take it past.
  Frames(50);
  EXPECT_TRUE(shown->activeSelf());
  Frames(15);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(owner->activeSelf()) << "with no other object and no animator, its own object follows";
}

TEST_F(TimerScriptTest, DeactivatedBeforeItsDelayItDoesNothing) {
  owner->SetActive(true);
  Frames(30);
  // Deactivation drops the pending action: the 60 frames that follow would otherwise be enough to
  // pass the delay.
  owner->SetActive(false);
  Frames(60);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_TRUE(button->interactable);
}

TEST_F(TimerScriptTest, AWatchWaitsForTheObjectsStateThenTheDelay) {
  engine::GameObject& watched = engine->scenes().active()->CreateObject("Watched");
  engine::GameObject& other = engine->scenes().active()->CreateObject("Other");
  script->checkingUpdate = true;
  script->objectChecked = &watched;
  script->checkingBool = false;
  script->obj_trans = &other;
  // With no delay, only the watch can hold the action back during the 30 frames.
  script->timer = 0;
  owner->SetActive(true);
  Frames(30);
  EXPECT_TRUE(shown->activeSelf());
  watched.SetActive(false);
  Frames(3);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_FALSE(other.activeSelf());
  EXPECT_TRUE(owner->activeSelf()) << "obj_trans takes its own object's place";
}

}  // namespace
