#pragma once

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/backend.h"
#include "platform/engine/draw_context.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/input.h"
#include "platform/engine/pointer_handler.h"
#include "platform/engine/presented_frame.h"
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
  // While a script drives the pointer the back end's own is dropped: a window's mouse (which moves
  // for the window, too, when the window is mapped under it) would turn the script's presses into drags.
  bool backendPointerIgnored = false;
  // Sees every input event as the frame takes it (the recorder).
  std::function<void(const InputEvent&)> inputObserver;

  // One frame after `unscaledSeconds` of real time. `afterIdleWait`: the time was a wait that
  // IdleSeconds allowed, which does not count towards the smoothed frame time (the pace of
  // moving frames), so that the first motion after it does not leap.
  void Tick(float unscaledSeconds, bool afterIdleWait = false);
  bool quitRequested() const { return quit_; }
  // Whether the application is in the background (a Pause event without its Resume yet).
  bool applicationPaused() const { return applicationPaused_; }
  // How often the application went to the background in this run.
  int backgroundVisits() const { return backgroundVisits_; }
  void Quit() { quit_ = true; }

  // Something on screen moves with time outside routines and delayed calls (an animation, a fade):
  // the next frame comes at the display's pace. Not in the background, where nothing is drawn.
  // Holds for the coming wait only: ask again each frame while it applies.
  void RequestNextFrame() { frameRequested_ = true; }
  // A timer kept outside routines and delayed calls: a frame within `seconds` of real time, in the
  // background too. Holds for the coming wait only, like RequestNextFrame.
  void WakeAfter(float seconds) { wakeAfter_ = std::min(wakeAfter_, std::max(0.f, seconds)); }
  // How long the game may wait before its next frame without missing anything it knows of: 0 when
  // the next frame is owed at once (input came, a scene is loading; in the foreground also: the
  // frame looked different, the pointer is held, a routine waits a frame or a condition, a frame
  // was requested), else the real seconds to the earliest routine deadline, delayed call or
  // WakeAfter; infinity when nothing waits.
  float IdleSeconds() const;
  // Whether the last frame was put on screen; one that would look the same as the one before is not.
  bool presentedLastFrame() const { return presentedLastFrame_; }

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
  PresentedFrame presented_;
  float fixedAccumulator_ = 0;
  float wakeAfter_ = 0;
  bool frameRequested_ = false;
  bool presentedLastFrame_ = false;
  bool quit_ = false;
  bool applicationPaused_ = false;
  int backgroundVisits_ = 0;

  PointerHandler* pressed_ = nullptr;
  GameObject* pressedObject_ = nullptr;
  Vec2 pressPosition_;
  Vec2 lastPointer_;
};

}  // namespace engine
