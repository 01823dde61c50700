/*
 * Plays one movement step as a tween. Move works out start and target in world or parent
 * coordinates, passes them to the tween in Effect, and sleeps until the arrival lambda sets a flag
 * that both sides share.
 */
#include "framework/movement_settings.h"

#include <memory>

#include <spdlog/spdlog.h>

#include "platform/engine/game_object.h"

namespace Game::Effects {

engine::Routine MovementSettings::Move(engine::GameObject* Obj) const {
  if (!Target || !Obj) co_return;
  const MovingNow& tween = Effect;
  // Target is read once, here: the step does not follow it if it moves later.
  const engine::Vec2 target = (NoLocal ? Target->WorldPosition() : Target->localPosition) + AddTarget;
  const engine::Vec2 scale = CustomScale ? Scale : Target->localScale;
  const engine::Vec2 start = NoLocal ? Obj->WorldPosition() : Obj->localPosition;
  const auto completed = std::make_shared<bool>(false);
  // The tween may outlive this step's routine (its object left the screen): it holds its own copies.
  const auto arrived = [step = *this, completed](engine::GameObject& o) {
    if (step.HideAfterCallback) o.SetActive(false);
    step.Callback.Invoke(o.name());
    *completed = true;
    // Comes after the callback, which is given the object's name.
    if (step.DestroyTheObjectAfterCompletion) o.Destroy();
    if (step.LogPrint) spdlog::info("Finish {}", step.Name);
  };
  if (NoLocal)
    tween.MovingAnObjectNoLocal(*Obj, start, target, scale, arrived);
  else
    tween.MovingAnObject(*Obj, start, target, scale, arrived);
  const auto done = [completed] { return *completed; };
  co_await engine::WaitUntil{done};
  co_await engine::NextFrame{};
}

}  // namespace Game::Effects
