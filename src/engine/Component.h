// The base of every behaviour attached to a scene object. The engine calls the hooks at fixed
// moments: Awake when the object first becomes active in the scene, OnEnable / OnDisable as the
// component becomes active and enabled or stops being so, Start before its first frame, Update
// every frame, OnDestroy when it or its object is destroyed, plus the app and physics hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class TemplateContext;

// The kinds the UI walk looks for on every object of the scene, told apart without a
// dynamic_cast: that compares type names as strings here, and was most of a pointer frame.
enum class ComponentKind : uint8_t { Plain, Widget, Panel };

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return owner_; }  // none once the object's memory is gone
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return active_; }
  bool destroyed() const { return destroyed_; }
  ComponentKind kind() const { return kind_; }
  // A small number for its most derived type, the same for every component of that type; what
  // ComponentCast answers its questions by.
  int typeIndex() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*pause*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // Reads this component's fields from a template (see data/Prefab/README.md). Unknown fields
  // are the caller's business; wrong types are reported through the context.
  virtual void LoadFields(const nlohmann::json& /*fields*/, TemplateContext& /*context*/) {}

 protected:
  explicit Component(ComponentKind kind) : kind_(kind) {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool active_ = false;  // awake, enabled, and its object active in the scene
  bool destroyed_ = false;
  bool wantsUpdate_ = false;
  int updateSlot_ = -1;
  ComponentKind kind_ = ComponentKind::Plain;
  mutable int typeIndex_ = -1;  // settled when first asked: a constructor cannot tell its type
};

}  // namespace engine
