/*
 * Performs one set of actions after a delay counted from its object's activation. Enabling either
 * schedules them directly or first polls another object each frame until its active state matches;
 * both paths meet in Schedule, which acts at once when the delay is zero or less.
 */
#include "challenge/timer_script.h"

#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

void TimerScript::OnEnable() {
  if (checkingUpdate)
    StartCoroutine(Watch());
  else
    Schedule();
}

void TimerScript::Schedule() {
  if (timer <= 0) {
    Act();
    return;
  }
  if (pending_) StopCoroutine(pending_);
  pending_ = StartCoroutine(Delayed());
}

engine::Routine TimerScript::Delayed() {
  co_await engine::WaitSeconds{timer};
  // Cleared before Act, so that a Schedule reached from there does not try to stop the routine it
  // runs in.
  pending_ = 0;
  Act();
}

engine::Routine TimerScript::Watch() {
  for (;;) {
    co_await engine::EndOfFrame{};
    if (objectChecked && objectChecked->activeSelf() == checkingBool) break;
  }
  co_await engine::NextFrame{};
  Schedule();
}

void TimerScript::Act() {
  for (engine::Button* button : uiButtonInteractable)
    if (button) button->interactable = display;
  for (engine::GameObject* object : allobj_trans)
    if (object) object->SetActive(display);
  engine::SceneManager& scenes = engine::Engine::current().scenes();
  const engine::Scene* scene = scenes.active();
  const int current = scene ? scene->buildIndex() : -1;
  if (loadNextScene) scenes.LoadSceneAsync(current + 1);
  if (loadPreviusScene) scenes.LoadSceneAsync(current - 1);
  // The component's own object is switched only when neither obj_trans nor an animator is set.
  if (obj_trans)
    obj_trans->SetActive(display);
  else if (!animatorClass.obj_animator)
    gameObject().SetActive(display);
  if (engine::Animator* animator = animatorClass.obj_animator) {
    if (animatorClass.enabledIf) animator->SetEnabled(true);
    animator->Play(animatorClass.animationName);
  }
}
