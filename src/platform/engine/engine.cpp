/*
 * Runs the game one tick at a time and routes pointer input to the objects on screen. A tick sets
 * the clocks, handles input, runs fixed steps, updates and routines, then draws and presents the
 * frame if it differs from the one shown, and last removes destroyed objects and performs a
 * pending scene load. Drawing and hit-testing walk the same object tree with the same contexts but
 * in opposite orders, so the topmost object is hit first. IdleSeconds uses what the tick left
 * behind to tell how long the next one can wait.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/graphic.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
constexpr float kMaxDeltaTime = 1.f / 3;  // a stall does not leap the game forward
constexpr int kMaxFixedSteps = 8;
}  // namespace

Engine::Engine(Backend& backend) : backend_(backend) {
  current_ = this;
  routines_.MakeCurrent();
  Time::Reset();
  events_.reserve(64);
}

Engine::~Engine() {
  // Scenes go while current_ still points here, because components may reach for the current
  // engine as they are torn down.
  scenes_.UnloadAll();
  if (current_ == this) current_ = nullptr;
}

void Engine::Tick(float unscaledSeconds, bool afterIdleWait) {
  Time::unscaledDeltaTime = unscaledSeconds;
  // After a stall of 2 seconds at time scale 1, game time moves on by 1/3 second but unscaled time
  // by the full 2.
  Time::deltaTime = std::min(unscaledSeconds, kMaxDeltaTime) * Time::timeScale;
  Time::unscaledTime += unscaledSeconds;
  Time::time += Time::deltaTime;
  if (Time::frameCount == 0)
    Time::smoothDeltaTime = Time::deltaTime;
  else if (!afterIdleWait)
    Time::smoothDeltaTime += (Time::deltaTime - Time::smoothDeltaTime) * 0.2f;
  ++Time::frameCount;
  // Wake and frame requests last for one tick; whoever still needs them asks again during the
  // updates below.
  wakeAfter_ = std::numeric_limits<float>::infinity();
  frameRequested_ = false;

  input_.BeginFrame();
  events_.clear();
  backend_.PollEvents(events_);
  // Filtered before the injected events are added, so injected pointer input still gets through.
  if (backendPointerIgnored)
    std::erase_if(events_, [](const InputEvent& e) {
      return e.kind == InputEvent::Kind::PointerDown || e.kind == InputEvent::Kind::PointerMove ||
             e.kind == InputEvent::Kind::PointerUp;
    });
  events_.insert(events_.end(), injected_.begin(), injected_.end());
  injected_.clear();
  for (const InputEvent& e : events_) {
    if (e.kind == InputEvent::Kind::Quit) quit_ = true;
    if (e.kind == InputEvent::Kind::Pause || e.kind == InputEvent::Kind::Resume)
      SetApplicationPaused(e.kind == InputEvent::Kind::Pause);
    if (inputObserver) inputObserver(e);
    // Applied before dispatch, so a handler that reads the input state finds this event already in
    // it.
    input_.Apply(e);
    DispatchPointer(e);
  }

  GameObject& persistent = scenes_.persistent().root();
  Scene* active = scenes_.active();

  fixedAccumulator_ += Time::deltaTime;
  for (int step = 0; step < kMaxFixedSteps && fixedAccumulator_ >= Time::fixedDeltaTime; ++step) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    persistent.RunFixedUpdate();
    if (active) active->root().RunFixedUpdate();
  }
  // Drops the time that the step limit left over, so a slow frame does not burden the next ones.
  // With a fixed step of 0.02, a tick of 0.33 runs 8 steps and keeps 0.02 of the remaining 0.17.
  fixedAccumulator_ = std::min(fixedAccumulator_, Time::fixedDeltaTime);

  persistent.RunUpdate();
  if (active) active->root().RunUpdate();
  routines_.RunFramePhase();
  persistent.RunLateUpdate();
  // Fetched again rather than reused, since updates and routines have run in between.
  if ((active = scenes_.active())) active->root().RunLateUpdate();

  // Nothing is drawn in the background, nor a list kept whose bitmaps may go meanwhile; a frame
  // that looks like the one on screen is neither drawn nor shown.
  if (applicationPaused_) {
    drawList_.Clear();
    presentedLastFrame_ = false;
  } else {
    BuildDrawList();
    presentedLastFrame_ = backend_.NeedsRedraw() || !presented_.Matches(drawList_);
  }
  if (presentedLastFrame_) {
    backend_.Present(drawList_);
    // Kept for the comparison in the next tick.
    presented_.Take(drawList_);
  }
  routines_.RunEndOfFramePhase();

  persistent.RemoveDestroyedChildren();
  if ((active = scenes_.active())) active->root().RemoveDestroyedChildren();
  // Comes last, when nothing in this tick still works on the old scene. The press is dropped so
  // that a release in the new scene cannot reach a handler of the old one.
  if (scenes_.ProcessPendingLoad()) {
    pressed_ = nullptr;
    pressedObject_ = nullptr;
  }
}

// Zero means tick again at once. In the background a requested frame or a held pointer no longer
// counts, and only wake times and routines decide. A wake due in 2 seconds and a routine due in
// 0.5 give 0.5.
float Engine::IdleSeconds() const {
  if (!events_.empty() || scenes_.loadPending()) return 0;
  const bool onScreen = !applicationPaused_;
  if (onScreen && (presentedLastFrame_ || frameRequested_ || input_.GetPointer())) return 0;
  return std::min(wakeAfter_, routines_.SecondsUntilDue(onScreen));
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == applicationPaused_) return;
  applicationPaused_ = paused;
  if (paused) ++backgroundVisits_;
  if (!paused) presented_.Forget();  // the screen shows nothing of the game until a frame comes
  spdlog::info("[Engine] application {}", paused ? "paused" : "resumed");
  scenes_.persistent().root().RunApplicationPause(paused);
  if (Scene* active = scenes_.active()) active->root().RunApplicationPause(paused);
}

void Engine::BuildDrawList() {
  drawList_.Clear();
  if (Scene* active = scenes_.active()) Draw(active->root(), DrawContext{});
  Draw(scenes_.persistent().root(), DrawContext{});
}

// The context is passed by value, so what a component changes reaches its own object and subtree
// but not the siblings. An alpha of 0 skips the whole subtree.
void Engine::Draw(GameObject& object, DrawContext context) {
  if (!object.activeInHierarchy()) return;
  context.world = context.world * object.LocalMatrix();
  for (auto& c : object.components())
    if (c->enabled()) c->ModifyContext(context);
  if (context.alpha <= 0) return;
  for (auto& c : object.components())
    if (c->enabled()) c->Draw(drawList_, context);
  for (auto& child : object.children()) Draw(*child, context);
}

// Visits drawn objects from the topmost down (children and later siblings first), so that the
// first hit is the one the player sees.
template <typename Visit>
void Engine::WalkTopmostFirst(GameObject& object, DrawContext context, Visit& visit, bool& stop) {
  // Unlike Draw, this does not stop at alpha 0: a fully faded object can still be hit.
  if (stop || !object.activeInHierarchy()) return;
  context.world = context.world * object.LocalMatrix();
  for (auto& c : object.components())
    if (c->enabled()) c->ModifyContext(context);
  const auto& children = object.children();
  for (auto it = children.rbegin(); it != children.rend() && !stop; ++it)
    WalkTopmostFirst(**it, context, visit, stop);
  if (!stop) stop = visit(object, context);
}

// The persistent scene is drawn over the active one.
template <typename Visit>
void Engine::VisitTopmostFirst(Visit& visit) {
  bool stop = false;
  WalkTopmostFirst(scenes_.persistent().root(), {}, visit, stop);
  if (Scene* active = scenes_.active(); active && !stop) WalkTopmostFirst(active->root(), {}, visit, stop);
}

// Looks at colliders only, so clips and raycast blocking do not matter here. An empty tag matches
// every object; null means nothing was hit.
GameObject* Engine::HitTestColliders(Vec2 point, std::string_view tag) {
  GameObject* hit = nullptr;
  auto visit = [&](GameObject& o, const DrawContext&) {
    if (!tag.empty() && o.tag() != tag) return false;
    const Collider* c = o.GetComponent<Collider>();
    if (!c || !c->enabled() || !c->Contains(point)) return false;
    hit = &o;
    return true;
  };
  VisitTopmostFirst(visit);
  return hit;
}

namespace {
// The graphic of `o` that takes pointer input at the point, if any.
Graphic* PointerGraphic(GameObject& o, const DrawContext& context, Vec2 point) {
  if (!context.blocksRaycasts) return nullptr;
  // The part of a scroll view's content that is cut off takes no input.
  if (context.clipped && !context.clip.Contains(point)) return nullptr;
  for (auto& c : o.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->enabled() && g->raycastTarget && g->Raycast(point)) return g;
  }
  return nullptr;
}

// An object counts as inside itself.
bool IsInside(const GameObject* o, const GameObject& ancestor) {
  for (; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}
}  // namespace

Graphic* Engine::RaycastGraphic(Vec2 point) {
  Graphic* hit = nullptr;
  auto visit = [&](GameObject& o, const DrawContext& context) {
    hit = PointerGraphic(o, context, point);
    return hit != nullptr;
  };
  VisitTopmostFirst(visit);
  return hit;
}

// Returns null when the target, or something inside it, is topmost at the point, and also when
// nothing is hit at all.
GameObject* Engine::CoverAt(const GameObject& target, Vec2 point) {
  GameObject* cover = nullptr;
  // Target is visited right after everything inside it; whatever comes later is drawn below it.
  auto visit = [&](GameObject& o, const DrawContext& context) {
    if (&o == &target) return true;
    if (!PointerGraphic(o, context, point)) return false;
    if (!IsInside(&o, target)) cover = &o;
    return true;
  };
  VisitTopmostFirst(visit);
  return cover;
}

namespace {
// The handler that takes a press on `object`: its own, or the nearest one above it. A handler
// inside a fade group that is not interactable takes nothing.
PointerHandler* HandlerFor(GameObject* object, GameObject** owner) {
  // Climbing the parents lets a press on a label reach the button around it. The owner is written
  // only when a handler is found.
  for (GameObject* o = object; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled()) {
        *owner = o;
        return h;
      }
  return nullptr;
}

// From the root down, as drawing applies them; recursion keeps a press free of allocations.
void ApplyContexts(GameObject* object, DrawContext& context) {
  // The world transform is not built up here, so only flags and other inherited values are
  // meaningful in the result.
  if (!object) return;
  ApplyContexts(object->parent(), context);
  for (auto& c : object->components())
    if (c->enabled()) c->ModifyContext(context);
}

bool IsInteractable(GameObject* object) {
  DrawContext context;
  ApplyContexts(object, context);
  return context.interactable;
}
}  // namespace

// A press picks one handler, which then gets every drag and the release, even when the pointer has
// left it. The click follows only if the release lands on the same owner or something inside it.
void Engine::DispatchPointer(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  if (e.kind == Kind::PointerDown) {
    pressed_ = nullptr;
    pressedObject_ = nullptr;
    pressPosition_ = lastPointer_ = e.position;
    Graphic* g = RaycastGraphic(e.position);
    if (!g) return;
    GameObject* owner = nullptr;
    PointerHandler* h = HandlerFor(&g->gameObject(), &owner);
    if (!h || !IsInteractable(owner)) return;
    // Stored before the call, so that ForgetObject can clear them if the handler destroys its own
    // object.
    pressed_ = h;
    pressedObject_ = owner;
    h->OnPointerDown({e.position, pressPosition_, {}});
  } else if (e.kind == Kind::PointerMove) {
    if (pressed_) pressed_->OnDrag({e.position, pressPosition_, e.position - lastPointer_});
    lastPointer_ = e.position;
  } else if (e.kind == Kind::PointerUp) {
    // Copied and cleared first, so the press is already over when the handlers run, whatever they
    // start.
    PointerHandler* h = pressed_;
    GameObject* owner = pressedObject_;
    pressed_ = nullptr;
    pressedObject_ = nullptr;
    if (!h) return;
    const PointerEvent pe{e.position, pressPosition_, e.position - lastPointer_};
    h->OnPointerUp(pe);
    // Cast anew after OnPointerUp, which may have changed what lies under the pointer. The owner
    // is used only once the climb from the hit graphic has met it.
    Graphic* g = RaycastGraphic(e.position);
    for (GameObject* o = g ? &g->gameObject() : nullptr; o; o = o->parent())
      if (o == owner) {
        if (owner->activeInHierarchy() && IsInteractable(owner)) h->OnPointerClick(pe);
        break;
      }
  }
}

// Must run before a pressed object is freed; otherwise the next drag or release would call a dead
// handler.
void Engine::ForgetObject(const GameObject* object) {
  if (pressedObject_ == object) {
    pressed_ = nullptr;
    pressedObject_ = nullptr;
  }
}

}  // namespace engine
