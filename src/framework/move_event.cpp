/*
 * Spawns copies one after another, starts a Playing routine for each, and waits until every run
 * has set IsCompleted before the closing callback. Call holds the runs by shared pointer until
 * then, because Playing works on its own MovmentEvents across many frames.
 */
#include "framework/move_event.h"

#include <algorithm>

#include "framework/generate_by_object_pool.h"
#include "platform/engine/game_object.h"

namespace Game::Effects {

engine::Routine MovmentEvents::Playing(int Id, engine::GameObject* Obj, std::vector<MovementSettings> Steps) {
  for (const MovementSettings& step : Steps) {
    // The wait comes before every step: with TimeInARow 0.2, copy 3 waits 0.6 seconds each time
    // and copy 0 not at all.
    co_await engine::WaitSeconds{static_cast<float>(Id) * step.Effect.TimeInARow};
    // A copy that is null or already destroyed skips the move, yet its run goes on to complete, so
    // Call is not held up by it.
    if (Obj && !Obj->destroyed()) co_await step.Move(Obj);
  }
  IsCompleted = true;
  Callback.Invoke(Obj ? Obj->name() : std::string{});
}

void MoveEvent::Start() {
  if (Event.StartAfterTurningOn) StartCoroutine(Call());
}

engine::Routine MoveEvent::Call() {
  Event.BeginCallback.Invoke(gameObject().name());
  // A snapshot, so that edits to Movemnets during the spawn do not give later copies different
  // steps.
  const std::vector<MovementSettings> steps = Movemnets;
  GenerateByObjectPool pool(Event.MainTemplate);
  std::vector<std::shared_ptr<MovmentEvents>> copies;
  engine::GameObject& parent = Event.SelectingAParent ? *Event.SelectingAParent : gameObject();
  for (int i = 0; i < Event.Number; ++i) {
    engine::GameObject* copy = pool.GenerateUI(parent);
    if (copy && Event.MainObject) {
      copy->SetWorldPosition(Event.MainObject->WorldPosition());
      copy->localScale = Event.MainObject->localScale;
    }
    auto run = std::make_shared<MovmentEvents>();
    run->Callback = Event.Callback;
    copies.push_back(run);
    StartCoroutine(run->Playing(i, copy, steps));
    co_await engine::WaitSeconds{Event.DelaySpawn};
  }
  // With no copies, all_of is true at once.
  const auto allDone = [copies] {
    return std::all_of(copies.begin(), copies.end(), [](const auto& run) { return run->IsCompleted; });
  };
  co_await engine::WaitUntil{allDone};
  Event.IsCompleted = true;
  Event.CompleteCallback.Invoke(gameObject().name());
}

}  // namespace Game::Effects
