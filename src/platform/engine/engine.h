#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/backend.h"
#include "platform/engine/draw_context.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/input.h"
#include "platform/engine/pointer_handler.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene_manager.h"

namespace engine {

class Graphic;

// The frame loop. Each Tick: clocks, input and pointer dispatch, fixed steps, Update, routines
// and delayed calls, LateUpdate, drawing, end-of-frame routines, removal of destroyed objects,
// and a pending scene load. One engine exists at a time; game code reaches it as current().
class Engine {
 public:
  explicit Engine(Backend& backend);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current() { return *current_; }
  static bool exists() { return current_ != nullptr; }

  Backend& backend() { return backend_; }
  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }
  const Input& input() const { return input_; }
  const DrawList& drawList() const { return drawList_; }

  // Input that arrives with the next frame, after the back end's own (the scripted driver).
  void Inject(InputEvent event) { injected_.push_back(std::move(event)); }
  // Sees every input event as the frame takes it (the recorder).
  std::function<void(const InputEvent&)> inputObserver;

  // One frame after `unscaledSeconds` of real time.
  void Tick(float unscaledSeconds);
  bool quitRequested() const { return quit_; }
  // Whether the application is in the background (a Pause event without its Resume yet).
  bool applicationPaused() const { return applicationPaused_; }
  void Quit() { quit_ = true; }

  // Frames a second the real-time loop aims at; 0 or less: the loop's own pace. Vertical sync, when on,
  // still holds each frame to the display.
  int targetFrameRate = 0;

  // The topmost drawn object with a collider of this tag under the point (tag empty: any tag).
  GameObject* HitTestColliders(Vec2 canvasPoint, std::string_view tag = {});
  // The topmost graphic that takes pointer input at the point.
  Graphic* RaycastGraphic(Vec2 canvasPoint);
  // Whether the pointer at this point is taken by something on top of `target`: the object of the
  // topmost graphic that takes pointer input there, when it is drawn above target and is neither
  // target nor inside it; null when the point reaches target (or nothing takes it). Controllers
  // that poll the pointer ask this before acting, as the pointer dispatch does by raycasting.
  GameObject* CoverAt(const GameObject& target, Vec2 canvasPoint);
  // Forget a pointer press held by an object that is going away.
  void ForgetObject(const GameObject* object);

 private:
  void DispatchPointer(const InputEvent& e);
  void SetApplicationPaused(bool paused);
  void BuildDrawList();
  void Draw(GameObject& object, DrawContext context);
  template <typename Visit>
  void WalkTopmostFirst(GameObject& object, DrawContext context, Visit& visit, bool& stop);
  template <typename Visit>
  void VisitTopmostFirst(Visit& visit);

  static inline Engine* current_ = nullptr;
  Backend& backend_;
  RoutineScheduler routines_;
  SceneManager scenes_;
  Input input_;
  DrawList drawList_;
  std::vector<InputEvent> events_;
  std::vector<InputEvent> injected_;
  float fixedAccumulator_ = 0;
  bool quit_ = false;
  bool applicationPaused_ = false;

  PointerHandler* pressed_ = nullptr;
  GameObject* pressedObject_ = nullptr;
  Vec2 pressPosition_;
  Vec2 lastPointer_;
};

}  // namespace engine
