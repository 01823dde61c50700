#pragma once

#include <functional>

#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace engine {

class GameObject;
class DrawList;
struct DrawContext;

// Behaviour attached to a GameObject. The engine calls the hooks of enabled components on active
// objects: Awake once when added, OnEnable/OnDisable as activation changes, Start before the first
// Update, then Update, FixedUpdate and LateUpdate every frame, OnDestroy last.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Runs a routine owned by this component's object: it stops when the object is deactivated or
  // destroyed. Returns an id for StopCoroutine.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  // Calls `action` after `seconds` of game time (or unscaled time), unless the object goes first.
  CallId Invoke(std::function<void()> action, float seconds, bool unscaled = false);
  void CancelInvoke(CallId id);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The application went to the background (true) or came back (false); only a change is told.
  virtual void OnApplicationPause(bool paused) {}
  // Drawable components add their commands here, in hierarchy order.
  virtual void Draw(DrawList& list, const DrawContext& context) {}
  // Fade groups and scroll views change what their subtree is drawn and hit-tested with.
  virtual void ModifyContext(DrawContext& context) {}

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
};

}  // namespace engine
