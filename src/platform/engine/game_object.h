#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Scene;

// A node of a scene: a name, an active flag, a transform relative to its parent, a box size for
// widgets (centred on the position), children and components. Children and components are owned.
class GameObject {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // --- activation ---
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- hierarchy ---
  GameObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  GameObject& AddChild(std::string name);
  GameObject& AddChild(std::unique_ptr<GameObject> child);
  // Hands over ownership of a direct child; nullptr when it is not one.
  std::unique_ptr<GameObject> DetachChild(const GameObject* child);
  // Moves this object under another parent (nullptr: a root of its scene), keeping local values.
  void SetParent(GameObject* parent);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // "a/b/c" below this object; each step matches a child's name.
  GameObject* Find(std::string_view path) const;
  // Depth-first search of the whole subtree, this object included.
  GameObject* FindInChildren(std::string_view name, bool includeInactive = true);
  std::string Path() const;

  // --- transform ---
  Vec2 localPosition{};
  // Where the position is measured from, as a fraction of the parent's box around its centre:
  // (0, 0.5) pins an object to the middle of its parent's bottom edge when the parent resizes.
  Vec2 anchor{};
  float localRotation = 0;  // degrees, clockwise on screen
  Vec2 localScale{1, 1};
  Vec2 size{100, 100};      // widget box, in local units

  Affine LocalMatrix() const;
  Affine WorldMatrix() const;
  Vec2 WorldPosition() const { return WorldMatrix().Apply({0, 0}); }
  void SetWorldPosition(Vec2 world);
  // The widget box in canvas units (axis-aligned bounds of the transformed box).
  Rect WorldRect() const;
  bool ContainsWorldPoint(Vec2 world) const;

  // --- components ---
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Removed at the end of the frame, with its children; stops its routines at once.
  void Destroy();
  bool destroyed() const { return destroyed_; }

  // Engine hooks, in hierarchy order.
  void RunUpdate();
  void RunFixedUpdate();
  void RunLateUpdate();
  void RunApplicationPause(bool paused);
  void RemoveDestroyedChildren();
  void DestroyNow();  // OnDestroy on the subtree, used when a scene unloads

 private:
  friend class Scene;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  void MarkDestroyed();
  void ForEachChild(void (GameObject::*hook)());
  void RefreshActive(bool parentActive);
  void SetScene(Scene* scene);
  void NotifyEnable(bool enabled);

  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides an object that a scene may not have built.
inline void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// The same for the object a component sits on.
inline void SetActive(Component* component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

// The entry at `index` of a list a view filled, or none when the view built fewer.
template <class T>
T* ItemAt(const std::vector<T*>& list, std::size_t index) {
  return index < list.size() ? list[index] : nullptr;
}

}  // namespace engine
