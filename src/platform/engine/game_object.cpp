/*
 * Keeps a tree of owned objects and components and runs the engine's hooks down it. The effective
 * active state is cached: SetActive and AddChild push changes down through RefreshActive, which
 * notifies components only where that state flips. Removal has two stages: Destroy deactivates and
 * marks a subtree, and RemoveDestroyedChildren later takes marked objects out and runs DestroyNow
 * on them. World transforms are not cached but computed by walking up the parents.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  if (RoutineScheduler* s = RoutineScheduler::current()) s->StopOwnedBy(this, true);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The reference is to the component, not to its slot, so it holds even if Awake adds components
  // and the vector reallocates. Owner and list entry are set first so that Awake can already use
  // them.
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  c.Awake();
  if (activeInHierarchy_ && c.enabled_) c.OnEnable();
}

GameObject& GameObject::AddChild(std::string name) {
  return AddChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
  GameObject& ref = *child;
  child->parent_ = this;
  // Parent and scene are in place before RefreshActive, whose OnEnable or OnDisable calls may read
  // them.
  child->SetScene(scene_);
  children_.push_back(std::move(child));
  const bool wasActive = ref.activeInHierarchy_;
  // A new object counts as active even without a parent, so joining an active one flips nothing
  // and OnEnable does not run a second time; joining an inactive one runs OnDisable.
  ref.RefreshActive(activeInHierarchy_);
  (void)wasActive;
  return ref;
}

void GameObject::SetScene(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetScene(scene);
}

void GameObject::SetParent(GameObject* parent) {
  if (!parent && scene_) parent = &scene_->root();
  // An object without a parent is not owned by the tree, so there is nothing to detach it from.
  if (!parent || parent == parent_ || !parent_) return;
  for (const GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  if (std::unique_ptr<GameObject> self = parent_->DetachChild(this)) parent->AddChild(std::move(self));
}

std::unique_ptr<GameObject> GameObject::DetachChild(const GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // The object's own parent_ and scene_ stay as they were; AddChild replaces them.
  std::unique_ptr<GameObject> detached = std::move(*it);
  children_.erase(it);
  return detached;
}

int GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const int from = SiblingIndex();
  // The target counts places after the removal: moving a to 2 in a, b, c, d leaves b, c, d and
  // then gives b, c, a, d. Clamping is what lets SetAsLastSibling pass a huge index.
  const int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == to) return;
  std::unique_ptr<GameObject> self = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + to, std::move(self));
}

GameObject* GameObject::Find(std::string_view path) const {
  // An empty path gives this object. Each step follows the first child of that name not marked
  // destroyed, active or not, and does not go back to try a later namesake.
  const GameObject* at = this;
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : at->children_)
      if (!c->destroyed_ && c->name_ == step) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

GameObject* GameObject::FindInChildren(std::string_view name, bool includeInactive) {
  if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return nullptr;
  if (name_ == name) return this;
  for (auto& c : children_)
    if (GameObject* found = c->FindInChildren(name, includeInactive)) return found;
  return nullptr;
}

std::string GameObject::Path() const {
  if (!parent_ || !parent_->parent_) return name_;  // the scene root has no name in paths
  return parent_->Path() + "/" + name_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // The states below depend on this one alone, so an unchanged result ends the descent.
  if (now == activeInHierarchy_) return;
  // Stored before the hooks run, so that they read the new state.
  activeInHierarchy_ = now;
  if (!now)
    if (RoutineScheduler* s = RoutineScheduler::current()) s->StopOwnedBy(this, false);
  NotifyEnable(now);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

void GameObject::NotifyEnable(bool enabled) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.enabled_) continue;
    if (enabled)
      c.OnEnable();
    else
      c.OnDisable();
  }
}

Affine GameObject::LocalMatrix() const {
  const Vec2 base = parent_ && (anchor.x != 0 || anchor.y != 0) ? parent_->size * anchor : Vec2{};
  // The rightmost factor acts first: a point is scaled, then rotated, then moved. In a parent 200
  // wide, an anchor x of 0.5 adds 100, which is the parent's right edge.
  Affine m = Affine::Translate(base + localPosition);
  if (localRotation != 0) m = m * Affine::Rotate(localRotation);
  if (localScale.x != 1 || localScale.y != 1) m = m * Affine::Scale(localScale);
  return m;
}

Affine GameObject::WorldMatrix() const {
  return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

void GameObject::SetWorldPosition(Vec2 world) {
  const Vec2 base = parent_ ? parent_->size * anchor : Vec2{};
  // Undoes the parent's transform, then takes off the anchor offset that LocalMatrix will add
  // again.
  localPosition = (parent_ ? parent_->WorldMatrix().Inverse().Apply(world) : world) - base;
}

Rect GameObject::WorldRect() const {
  const Affine m = WorldMatrix();
  const Vec2 h = size / 2;
  // Rotation can make any corner the outermost: a 100 by 100 box turned by 45 degrees has bounds
  // of about 141 by 141.
  const Vec2 corners[4] = {m.Apply({-h.x, -h.y}), m.Apply({h.x, -h.y}), m.Apply({h.x, h.y}),
                           m.Apply({-h.x, h.y})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool GameObject::ContainsWorldPoint(Vec2 world) const {
  // Testing in local space follows the rotated box itself rather than its wider bounds; points on
  // the edge count as inside.
  const Vec2 local = WorldMatrix().Inverse().Apply(world);
  return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

void GameObject::Destroy() {
  if (destroyed_) return;
  // Deactivating first lets OnDisable run before the subtree is marked. The object stays in its
  // parent's list until RemoveDestroyedChildren.
  SetActive(false);
  MarkDestroyed();
}

// The whole subtree goes at once: no delayed call of a child may run on an object being removed.
void GameObject::MarkDestroyed() {
  destroyed_ = true;
  if (RoutineScheduler* s = RoutineScheduler::current()) s->StopOwnedBy(this, true);
  for (auto& c : children_) c->MarkDestroyed();
}

// A child may move itself away while it runs (to the persistent scene, under another parent), or add
// siblings: walk by index, and find the place again after each child so that none is skipped.
void GameObject::ForEachChild(void (GameObject::*hook)()) {
  for (std::size_t i = 0; i < children_.size();) {
    GameObject* child = children_[i].get();
    (child->*hook)();
    if (i < children_.size() && children_[i].get() == child) {
      ++i;
      continue;
    }
    auto at = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    // If the child has left the list, i stays put: when b leaves a, b, c, its index 1 now holds c,
    // which runs next.
    if (at != children_.end()) i = static_cast<std::size_t>(at - children_.begin()) + 1;
  }
}

// The hooks walk by index: a component may add children or components while it runs.
void GameObject::RunUpdate() {
  if (!activeInHierarchy_) return;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.enabled_) continue;
    if (!c.started_) {
      // Set before the call so that Start runs once; the fixed and late hooks also wait for this
      // flag.
      c.started_ = true;
      c.Start();
      // Start, like Update below, may deactivate or destroy this object, and then its remaining
      // components and children are skipped.
      if (!activeInHierarchy_) return;
      if (!c.enabled_) continue;
    }
    c.Update();
    if (!activeInHierarchy_) return;
  }
  ForEachChild(&GameObject::RunUpdate);
}

void GameObject::RunFixedUpdate() {
  if (!activeInHierarchy_) return;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->enabled_ && components_[i]->started_) components_[i]->FixedUpdate();
  ForEachChild(&GameObject::RunFixedUpdate);
}

void GameObject::RunLateUpdate() {
  if (!activeInHierarchy_) return;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->enabled_ && components_[i]->started_) components_[i]->LateUpdate();
  ForEachChild(&GameObject::RunLateUpdate);
}

void GameObject::RunApplicationPause(bool paused) {
  if (!activeInHierarchy_) return;
  // Unlike the frame hooks, this also reaches components that have not started.
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->enabled_) components_[i]->OnApplicationPause(paused);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunApplicationPause(paused);
}

void GameObject::RemoveDestroyedChildren() {
  for (std::size_t i = 0; i < children_.size();) {
    if (children_[i]->destroyed_) {
      // Taken out of the list before OnDestroy runs and freed at the end of this block. The next
      // sibling moves into slot i, so i does not advance.
      std::unique_ptr<GameObject> gone = std::move(children_[i]);
      children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
      gone->DestroyNow();
    } else {
      children_[i++]->RemoveDestroyedChildren();
    }
  }
}

void GameObject::DestroyNow() {
  destroyed_ = true;
  // Drops a pointer press held on this object before its memory goes.
  if (Engine::exists()) Engine::current().ForgetObject(this);
  for (auto& c : children_) c->DestroyNow();
  for (auto& c : components_) c->OnDestroy();
  // Repeated after OnDestroy, which could have started something new on this object.
  if (RoutineScheduler* s = RoutineScheduler::current()) s->StopOwnedBy(this, true);
}

}  // namespace engine
