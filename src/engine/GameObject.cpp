#include "engine/GameObject.h"

#include <algorithm>
#include <cassert>
#include <deque>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Routines.h"
#include "engine/ScratchList.h"

namespace engine {

// ---- Transform -------------------------------------------------------------------------------

namespace {
const Transform* ParentTransform(const GameObject& o) {
  GameObject* p = o.parent();
  return p != nullptr && p->parent() != nullptr ? &p->transform() : nullptr;
}

bool IsIdentity(const Quat& q) {
  return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1;
}

bool IsUnit(const Vec3& s) {
  return s.x == 1 && s.y == 1 && s.z == 1;
}

// Turning by no rotation and scaling by one give back what they were given (a zero may lose its
// sign), so the many plain anchors of a scene cost an addition each.
Vec3 Rotated(const Quat& q, Vec3 v) {
  return IsIdentity(q) ? v : q * v;
}

// A pool hands out the object it took back last (the end of its children) and an effect's parent
// lets the oldest go first (the front): looking from both ends at once finds either at once.
std::vector<std::shared_ptr<GameObject>>::iterator FindFromBothEnds(
    std::vector<std::shared_ptr<GameObject>>& children, const GameObject* child) {
  auto front = children.begin();
  auto back = children.end();
  while (front != back) {
    if (front->get() == child)
      return front;
    if (++front == back)
      break;
    if ((--back)->get() == child)
      return back;
  }
  return children.end();
}

// A point given in the space placed at `at`, in the world, and back.
Vec3 WorldOf(const Pose& at, Vec3 local) {
  return at.position + Rotated(at.rotation, IsUnit(at.scale) ? local : local.Scaled(at.scale));
}
Vec3 LocalOf(const Pose& at, Vec3 world) {
  const Vec3 s = at.scale;
  const Vec3 v = Rotated(at.rotation.Inverse(), world - at.position);
  if (IsUnit(s))
    return v;  // dividing by one gives back what it was given
  auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

// The pose of an object with transform `t` under a parent placed at `up`.
Pose ChildPose(const Pose& up, const Transform& t) {
  const bool unit = IsUnit(up.scale);
  return {up.position +
              Rotated(up.rotation, unit ? t.localPosition() : t.localPosition().Scaled(up.scale)),
          IsIdentity(up.rotation) ? t.localRotation() : up.rotation * t.localRotation(),
          unit ? t.localScale() : up.scale.Scaled(t.localScale())};
}

}  // namespace

// A write of the value already there keeps the poses below: resetting an object that never moved
// is common, and costs nothing then.
void Transform::SetLocalPosition(Vec3 local) {
  if (SameBits(local, localPosition_))
    return;
  localPosition_ = local;
  MarkStale();
}

void Transform::SetLocalRotation(Quat local) {
  if (SameBits(local, localRotation_))
    return;
  localRotation_ = local;
  MarkStale();
}

void Transform::SetLocalScale(Vec3 local) {
  if (SameBits(local, localScale_))
    return;
  localScale_ = local;
  MarkStale();
}

void Transform::MarkStale() {
  if (stale_)
    return;
  stale_ = true;
  for (Collider* c = colliders_; c != nullptr; c = c->nextOnObject_)
    c->Reshaped();
  for (const auto& child : owner_->children())
    child->transform().MarkStale();
}

void Transform::Refresh() const {
  const Transform* p = ParentTransform(*owner_);
  world_ = p != nullptr ? ChildPose(p->world(), *this)
                        : Pose{localPosition_, localRotation_, localScale_};
  stale_ = false;
  ++version_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = ParentTransform(*owner_);
  SetLocalPosition(p != nullptr ? LocalOf(p->world(), world) : world);
}

void Transform::Translate(Vec3 worldOffset) {
  const Transform* p = ParentTransform(*owner_);
  if (p == nullptr) {
    SetLocalPosition(localPosition_ + worldOffset);
    return;
  }
  const Pose& up = p->world();
  SetLocalPosition(LocalOf(up, WorldOf(up, localPosition_) + worldOffset));
}

void Transform::SetRotation(Quat world) {
  const Transform* p = ParentTransform(*owner_);
  SetLocalRotation(p != nullptr ? p->rotation().Inverse() * world : world);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return WorldOf(world(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return LocalOf(this->world(), world);
}

// ---- GameObject ------------------------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  transform_.owner_ = this;
}

GameObject::~GameObject() {
  for (auto& c : components_)
    c->owner_ = nullptr;
  for (auto& child : children_) {
    child->parent_ = nullptr;
    child->transform_.MarkStale();
  }
}

std::shared_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  // The object and its reference count in one block: a template of many objects is built with
  // half the allocations.
  struct Made : GameObject {
    explicit Made(std::string name) : GameObject(std::move(name)) {}
  };
  return std::make_shared<Made>(std::move(name));
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  auto object = CreateDetached(std::move(name));
  GameObject* raw = object.get();
  GameObject& into = parent != nullptr ? *parent : Engine::Get().root();
  into.children_.push_back(std::move(object));
  raw->parent_ = &into;
  raw->RefreshActive(into.activeInHierarchy_);
  return raw;
}

bool GameObject::inScene() const {
  const GameObject* o = this;
  while (o->parent_ != nullptr)
    o = o->parent_;
  return o->isRoot_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active)
    return;
  activeSelf_ = active;
  const bool ui = holdsUi();
  if (ui)
    NoteUiChange();
  if (parent_ != nullptr)
    RefreshActive(parent_->activeInHierarchy_);
  if (ui)
    NoteUiChange();
}

// Tells the UI that its walk is out of date. A change that runs hooks says so before them too, so
// that a hook asking the UI in the middle of the change sees it half made, as it is.
void GameObject::NoteUiChange() {
  if (Engine* engine = Engine::TryGet())
    engine->NoteUiChange();
}

void GameObject::AddUiCount(int delta) {
  for (GameObject* o = this; o != nullptr; o = o->parent_)
    o->uiCount_ += delta;
}

namespace {

// The copies an activation walk runs over, one set per depth of the walk: it recurses into the
// children, and hooks may start walks of their own. The sets keep their room between walks, so
// that taking a pooled object from its pool and giving it back allocates nothing once warm. A
// deque, so that opening a deeper set never moves the ones in use.
struct WalkCopies {
  std::vector<std::shared_ptr<Component>> components;
  std::vector<std::shared_ptr<GameObject>> children;
};

class WalkStack {
 public:
  // This depth's set, filled from the lists; emptied again when the lease ends.
  class Lease {
   public:
    Lease(WalkStack& stack, const std::vector<std::shared_ptr<Component>>& components,
          const std::vector<std::shared_ptr<GameObject>>& children)
        : stack_(stack), copies_(stack.Open()) {
      copies_.components.assign(components.begin(), components.end());
      copies_.children.assign(children.begin(), children.end());
    }
    ~Lease() {
      copies_.components.clear();
      copies_.children.clear();
      --stack_.depth_;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    WalkCopies& copies() { return copies_; }

   private:
    WalkStack& stack_;
    WalkCopies& copies_;
  };

 private:
  WalkCopies& Open() {
    if (depth_ == levels_.size())
      levels_.emplace_back();
    return levels_[depth_++];
  }
  std::deque<WalkCopies> levels_;
  size_t depth_ = 0;
};

WalkStack& ActivationWalks() {
  static WalkStack stack;
  return stack;
}

}  // namespace

void GameObject::RefreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive && !destroyed_;
  if (now == activeInHierarchy_)
    return;
  activeInHierarchy_ = now;
  // Hooks may add or remove components and children: walk over copies (which also keep every
  // one of them alive until the walk is done).
  WalkStack::Lease lease(ActivationWalks(), components_, children_);
  auto& components = lease.copies().components;
  auto& children = lease.copies().children;
  if (now) {
    for (auto& c : components)
      ActivateComponent(*c);
    for (auto& child : children) {
      if (child->parent_ == this)
        child->RefreshActive(activeInHierarchy_);
    }
    return;
  }
  Engine* engine = Engine::TryGet();
  for (auto& c : components) {
    DeactivateComponent(*c);
    // A routine belongs to its host's object being active, not to the component being enabled.
    if (engine != nullptr)
      engine->routines().StopAllOf(*c);
  }
  for (auto& child : children) {
    if (child->parent_ == this)
      child->RefreshActive(false);
  }
}

void GameObject::ActivateComponent(Component& c) {
  if (c.destroyed_ || !activeInHierarchy_)
    return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (!c.enabled_ || c.active_ || c.destroyed_ || !activeInHierarchy_)
    return;
  c.active_ = true;
  Engine& engine = Engine::Get();
  if (c.wantsUpdate_)
    engine.RegisterUpdate(c);
  c.OnEnable();
  if (!c.started_)
    engine.QueueStart(c);
}

void GameObject::DeactivateComponent(Component& c) {
  if (!c.active_)
    return;
  c.active_ = false;
  if (Engine* engine = Engine::TryGet())
    engine->UnregisterUpdate(c);
  c.OnDisable();
}

void GameObject::ReserveMore(size_t children, size_t components) {
  children_.reserve(children_.size() + children);
  components_.reserve(components_.size() + components);
}

Component* GameObject::Attach(std::shared_ptr<Component> component, bool wantsUpdate) {
  Component* raw = component.get();
  raw->owner_ = this;
  raw->wantsUpdate_ = wantsUpdate;
  components_.push_back(std::move(component));
  const bool ui = raw->kind() != ComponentKind::Plain;
  if (ui) {
    AddUiCount(1);
    NoteUiChange();
  }
  if (activeInHierarchy_)
    ActivateComponent(*raw);
  if (ui)
    NoteUiChange();
  return raw;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (destroyed_ || isRoot_)
    return;
  Engine* engine = Engine::TryGet();
  GameObject* into = parent != nullptr ? parent : (engine != nullptr ? &engine->root() : nullptr);
  if (into == nullptr || into == parent_)
    return;
  for (GameObject* a = into; a != nullptr; a = a->parent_) {
    assert(a != this && "SetParent would make an object its own ancestor");
    if (a == this)
      return;
  }
  Vec3 world = transform_.position();
  Quat worldRotation = transform_.rotation();
  std::shared_ptr<GameObject> self = DetachFromParent();
  if (!self)
    self = shared_from_this();
  into->children_.push_back(std::move(self));
  parent_ = into;
  transform_.MarkStale();
  if (uiCount_ > 0)
    into->AddUiCount(uiCount_);
  if (worldPositionStays) {
    transform_.SetPosition(world);
    transform_.SetRotation(worldRotation);
  }
  RefreshActive(into->activeInHierarchy_);
  if (holdsUi())
    NoteUiChange();
}

std::shared_ptr<GameObject> GameObject::DetachFromParent() {
  if (parent_ == nullptr)
    return nullptr;
  auto& siblings = parent_->children_;
  std::shared_ptr<GameObject> self;
  if (auto it = FindFromBothEnds(siblings, this); it != siblings.end()) {
    self = std::move(*it);
    siblings.erase(it);
  }
  if (uiCount_ > 0) {
    parent_->AddUiCount(-uiCount_);
    NoteUiChange();
  }
  parent_ = nullptr;
  transform_.MarkStale();
  return self;
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

int GameObject::GetSiblingIndex() const {
  if (parent_ == nullptr)
    return 0;
  const auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i].get() == this)
      return static_cast<int>(i);
  }
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (parent_ == nullptr)
    return;
  auto& s = parent_->children_;
  int from = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  auto self = std::move(s[static_cast<size_t>(from)]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(self));
  if (holdsUi())
    NoteUiChange();
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at != nullptr) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty())
      continue;
    const GameObject* next = nullptr;
    for (auto& child : at->children_) {
      if (!child->destroyed_ && child->name_ == part) {
        next = child.get();
        break;
      }
    }
    at = next;
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* p = parent_; p != nullptr && !p->isRoot_; p = p->parent_) {
    path = p->name_ + "/" + path;
  }
  return path;
}

void GameObject::RemoveComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [component](const auto& c) { return c.get() == component; });
  if (it == components_.end() || component->destroyed_)
    return;
  std::shared_ptr<Component> keep = *it;
  keep->destroyed_ = true;
  if (keep->kind() != ComponentKind::Plain) {
    AddUiCount(-1);
    NoteUiChange();
  }
  DeactivateComponent(*keep);
  if (keep->awoken_)
    keep->OnDestroy();
  components_.erase(std::find(components_.begin(), components_.end(), keep));
  if (Engine* engine = Engine::TryGet()) {
    engine->ComponentDestroyed(*keep);
    engine->KeepUntilEndOfFrame(std::move(keep));
  }
}

void GameObject::MarkDestroyed() {
  destroyed_ = true;
  for (auto& c : components_)
    c->destroyed_ = true;
  for (auto& child : children_)
    child->MarkDestroyed();
}

void GameObject::Destroy() {
  if (destroyed_ || isRoot_)
    return;
  std::shared_ptr<GameObject> keep = shared_from_this();
  // Flags first, so that whatever the hooks below do, this tree already tests as none.
  MarkDestroyed();
  if (holdsUi())
    NoteUiChange();
  ScratchList<GameObject*> tree, stack;
  stack->push_back(this);
  while (!stack->empty()) {
    GameObject* o = stack->back();
    stack->pop_back();
    tree->push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      stack->push_back(it->get());
  }
  RefreshActive(false);
  Engine* engine = Engine::TryGet();
  ScratchList<std::shared_ptr<Component>> components;
  for (GameObject* o : *tree) {
    // A copy: the hooks may add or remove components of the object.
    components->assign(o->components_.begin(), o->components_.end());
    for (auto& c : *components) {
      if (c->awoken_)
        c->OnDestroy();
      if (engine != nullptr)
        engine->ComponentDestroyed(*c);
    }
    components->clear();
  }
  DetachFromParent();
  if (engine != nullptr)
    engine->KeepUntilEndOfFrame(std::move(keep));
}

// ---- Component -------------------------------------------------------------------------------

Transform& Component::transform() const {
  return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled)
    return;
  enabled_ = enabled;
  if (owner_ == nullptr || destroyed_)
    return;
  const bool ui = kind_ != ComponentKind::Plain;
  if (ui)
    GameObject::NoteUiChange();
  if (enabled) {
    owner_->ActivateComponent(*this);
  } else {
    owner_->DeactivateComponent(*this);
  }
  if (ui)
    GameObject::NoteUiChange();
}

}  // namespace engine
