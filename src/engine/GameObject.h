// Scene objects: a name, a tag, an active flag, a transform, ordered children and components.
// Objects live in the engine's scene under its root; an object not under the root (a template
// being built, a destroyed object) runs no hooks.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentCast.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Collider;
class Engine;
class GameObject;

// Where an object is in the world: position, rotation and scale composed from the top down. The
// scene root (and a detached top object) place nothing.
struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};
};

// An object's placement. The world pose is worked out when it is first asked for and kept until
// the object or one above it is moved, turned, scaled or given another parent: most of a scene
// stands still from one frame to the next, and whatever reads it every frame (physics, the UI,
// the renderer) then reads a stored value instead of walking up to the root. When the kept pose
// is dropped, the colliders on the object hear of it, so the physics remakes only their shapes.
class Transform {
 public:
  // Relative to the parent. Only these setters change them, so that the kept world poses of this
  // object and of everything below it are dropped whenever one of them changes.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 local);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat local);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 local);

  Vec3 position() const { return world().position; }  // world
  void SetPosition(Vec3 world);
  void Translate(Vec3 worldOffset);                   // SetPosition(position() + worldOffset)
  Quat rotation() const { return world().rotation; }  // world
  void SetRotation(Quat world);
  Vec3 lossyScale() const { return world().scale; }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 TransformPoint(Vec3 local) const;         // local -> world
  Vec3 InverseTransformPoint(Vec3 world) const;  // world -> local
  GameObject& gameObject() const { return *owner_; }

  const Pose& world() const {  // the world pose, kept until something above or here changes
    if (stale_)
      Refresh();
    return world_;
  }
  // Counts the world poses worked out for this object: equal numbers mean the same pose, so a
  // reader that keeps something made from it (a collider's shape) knows when to make it again.
  uint64_t version() const {
    if (stale_)
      Refresh();
    return version_;
  }

 private:
  friend class GameObject;
  friend class Physics;
  void Refresh() const;
  // Drops the kept pose here and below. A stale pose is only ever below stale poses (a pose is
  // worked out from its parent's, freshened first), so the walk stops at one already stale.
  void MarkStale();

  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  GameObject* owner_ = nullptr;
  Collider* colliders_ = nullptr;  // the first registered collider on the object, linked on
  mutable Pose world_;
  mutable uint64_t version_ = 0;
  mutable bool stale_ = true;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  // A new object under `parent`, or under the scene root of the current engine when none.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // A new object outside the scene (for building templates); attach it with SetParent.
  static std::shared_ptr<GameObject> CreateDetached(std::string name);
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }
  bool inScene() const;  // under the engine's scene root
  // Whether a widget or panel sits on this object or below it: the UI walks only those objects,
  // not the whole 3D world.
  bool holdsUi() const { return uiCount_ > 0; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Moves this object under `parent` (none: the scene root), at the end of its children.
  // With worldPositionStays the world position is kept, else the local one.
  void SetParent(GameObject* parent, bool worldPositionStays = false);
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // The descendant at a path of child names separated by '/', inactive ones included.
  GameObject* Find(std::string_view path) const;
  // The component of type T on the descendant at `path` (as Find), or none.
  template <class T>
  T* FindComponent(std::string_view path) const;
  std::string Path() const;  // names from the topmost ancestor below the root, joined by '/'

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  void RemoveComponent(Component* component);  // destroys it (OnDisable, OnDestroy) at once

  // Makes room for this many more children and components: a builder that knows how many it
  // adds (a template) spares the lists their growing.
  void ReserveMore(size_t children, size_t components);

  // Detaches at once, runs OnDisable / OnDestroy on the whole tree, frees at the end of the frame.
  void Destroy();

 private:
  friend class Engine;
  friend class Component;
  explicit GameObject(std::string name);
  Component* Attach(std::shared_ptr<Component> component, bool wantsUpdate);
  void RefreshActive(bool parentActive);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void MarkDestroyed();
  std::shared_ptr<GameObject> DetachFromParent();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
  void AddUiCount(int delta);  // here and at every parent above
  static void NoteUiChange();
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool isRoot_ = false;
  int uiCount_ = 0;  // widgets and panels on this object and below it
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

// Destroys an object (none is fine) — the free function reads better at call sites.
inline void Destroy(GameObject* object) {
  if (object != nullptr)
    object->Destroy();
}

template <class T>
constexpr bool OverridesUpdate() {
  return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_shared<T>(std::forward<Args>(args)...);
  return static_cast<T*>(Attach(std::move(component), OverridesUpdate<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_) {
    if (auto* t = ComponentCast<T>(c.get()); t != nullptr && !c->destroyed())
      return t;
  }
  return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeSelf_)
    return;
  for (auto& c : components_) {
    if (auto* t = ComponentCast<T>(c.get()); t != nullptr && !c->destroyed())
      out.push_back(t);
  }
  for (auto& child : children_) {
    if (!includeInactive && !child->activeSelf_)
      continue;
    child->CollectInChildren(out, includeInactive);
  }
}

// The first of GetComponentsInChildren's order, found without building the list: it is asked
// for every frame in places.
template <class T>
T* GameObject::FindComponent(std::string_view path) const {
  GameObject* o = Find(path);
  return o != nullptr ? o->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeSelf_)
    return nullptr;
  if (T* t = GetComponent<T>())
    return t;
  for (auto& child : children_) {
    if (!includeInactive && !child->activeSelf_)
      continue;
    if (T* t = child->GetComponentInChildren<T>(includeInactive))
      return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive);
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o != nullptr && !o->isRoot_; o = o->parent_) {
    if (T* t = o->GetComponent<T>())
      return t;
  }
  return nullptr;
}

}  // namespace engine
