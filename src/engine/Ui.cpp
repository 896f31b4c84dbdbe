// Pointer routing, one event at a time (the input phase of the frame hands them over in the order
// they were queued):
//   Down  the topmost widget takes the press (OnPress(true)); with none, the world does (onPress).
//   Move  hover; a widget's pressed look follows the finger; past kDragThreshold a press inside a
//         drag-scrolling scroll view scrolls it, and a world press with a Drag begins the drag.
//   Up    widget: OnPress(false), then OnClick if the release lands on the same widget and it did
//         not scroll. World: onRelease, then the drag's end, or onTap when the finger stayed put.
#include "engine/Ui.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "engine/Camera.h"
#include "engine/Drag.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Guarded.h"
#include "engine/Panel.h"
#include "engine/PressHandler.h"
#include "engine/ScrollView.h"

namespace engine {

namespace {
constexpr int kDefaultRenderQueue = 3000;  // what a widget with no panel sorts with

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The nearest active component of type T on the object or above it.
template <class T>
T* ActiveInParent(GameObject& object) {
  for (GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (T* t = o->GetComponent<T>(); t != nullptr && t->isActiveAndEnabled())
      return t;
  }
  return nullptr;
}

ScrollView* DragScrollAbove(const GameObject* object) {
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    if (auto* sv = o->GetComponent<ScrollView>(); sv != nullptr && sv->isActiveAndEnabled())
      return sv->dragScroll ? sv : nullptr;
  }
  return nullptr;
}

// The scroll view a drag by `delta` moves: the nearest one, unless it cannot move that way and one
// further up can (a sideways swipe over a list that scrolls up and down turns the pages around it).
ScrollView* ScrollViewAlong(ScrollView& nearest, Vec2 delta) {
  for (ScrollView* sv = &nearest; sv != nullptr; sv = DragScrollAbove(sv->gameObject()->parent())) {
    if (sv->MovesAlong(delta))
      return sv;
  }
  return &nearest;
}
}  // namespace

// An object on the way down to widgets that bears on them: its own panel, or widgets.
struct Ui::Node {
  Panel* panel = nullptr;         // the panel its widgets belong to (its own or one above)
  bool ownPanel = false;          // that panel is on this object
  const Widget* first = nullptr;  // its first widget, whose alpha its children see
  ScrollView* scroll = nullptr;   // its active scroll view, which clips its children
  int parent = -1;                // the nearest node above it, none: -1
};

struct Ui::Entry {
  Widget* widget = nullptr;
  int node = -1;  // the node of its object
};

struct Ui::WalkFrame {
  const GameObject* object;
  int node;
  Panel* panel;
};

Ui::Ui(Engine& engine) : engine_(engine) {
  handlerId_ = engine_.input().AddPointerHandler([this](const PointerEvent& e) { OnPointer(e); });
}

Ui::~Ui() {
  engine_.input().RemovePointerHandler(handlerId_);
}

// ---- widgets in order ------------------------------------------------------------------------

void Ui::CollectWidgets() const {
  if (walked_ && walkedVersion_ == engine_.uiVersion())
    return;
  nodes_.clear();
  entries_.clear();
  stack_.clear();
  stack_.push_back({&engine_.root(), -1, nullptr});
  while (!stack_.empty()) {
    const WalkFrame f = stack_.back();
    stack_.pop_back();
    const GameObject& o = *f.object;
    if (!o.activeInHierarchy())
      continue;
    Panel* own = PanelOn(o);
    const Widget* first = nullptr;
    for (const auto& c : o.components()) {
      if (c->kind() == ComponentKind::Widget && !c->destroyed()) {
        first = static_cast<const Widget*>(c.get());
        break;
      }
    }
    int node = f.node;
    Panel* panel = own != nullptr ? own : f.panel;
    if (own != nullptr || first != nullptr) {
      Node n{panel, own != nullptr, first, nullptr, f.node};
      // A scroll view is a widget too: an object without one clips nothing.
      if (first != nullptr) {
        if (auto* sv = o.GetComponent<ScrollView>(); sv != nullptr && sv->isActiveAndEnabled())
          n.scroll = sv;
      }
      node = static_cast<int>(nodes_.size());
      nodes_.push_back(n);
    }
    for (const auto& c : o.components()) {
      if (c->kind() != ComponentKind::Widget || c->destroyed() || !c->isActiveAndEnabled())
        continue;
      entries_.push_back({static_cast<Widget*>(c.get()), node});
    }
    const auto& children = o.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if ((*it)->holdsUi())
        stack_.push_back({it->get(), node, panel});
    }
  }
  walkedVersion_ = engine_.uiVersion();
  walked_ = true;
}

// Nodes come in walk order, each after the node above it: one pass top down.
void Ui::ComputeClips() const {
  clips_.assign(nodes_.size(), std::nullopt);
  clipsBelow_.assign(nodes_.size(), std::nullopt);
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    if (n.parent >= 0)
      clips_[i] = clipsBelow_[static_cast<size_t>(n.parent)];
    clipsBelow_[i] = clips_[i];
    if (n.scroll != nullptr) {
      const Rect window = n.scroll->clipRect();
      clipsBelow_[i] = clips_[i] ? Intersect(*clips_[i], window) : window;
    }
  }
}

// Children see an object's alpha as that of its first widget, as Widget::finalAlpha does.
void Ui::ComputeAlphas() const {
  alphas_.assign(nodes_.size(), 1.0f);
  alphasBelow_.assign(nodes_.size(), 1.0f);
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    float alpha = n.parent >= 0 ? alphasBelow_[static_cast<size_t>(n.parent)] : 1.0f;
    if (n.ownPanel)
      alpha *= n.panel->alpha;
    alphas_[i] = alpha;
    alphasBelow_[i] = n.first != nullptr ? alpha * n.first->color.a : alpha;
  }
}

std::tuple<int, int, int, int64_t> Ui::OrderOf(size_t entry) const {
  const Entry& e = entries_[entry];
  const Panel* panel = nodes_[static_cast<size_t>(e.node)].panel;
  const int depth = panel != nullptr ? panel->depth : 0;
  const int queue = panel != nullptr ? panel->renderQueue : kDefaultRenderQueue;
  return {depth, queue, e.widget->depth, static_cast<int64_t>(entry)};
}

Widget* Ui::RaycastTopmost(Vec2 screen) const {
  CollectWidgets();
  ComputeClips();
  std::optional<size_t> best;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Widget& w = *entries_[i].widget;
    if (!w.raycastTarget || !w.ScreenRect().Contains(screen))
      continue;
    const std::optional<Rect>& clip = clips_[static_cast<size_t>(entries_[i].node)];
    if (clip && !clip->Contains(screen))
      continue;
    if (!best || OrderOf(i) > OrderOf(*best))
      best = i;
  }
  return best ? entries_[*best].widget : nullptr;
}

const std::vector<UiDrawItem>& Ui::DrawOrder() const {
  CollectWidgets();
  ComputeClips();
  ComputeAlphas();
  drawOrder_.resize(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i)
    drawOrder_[i] = i;
  std::sort(drawOrder_.begin(), drawOrder_.end(),
            [this](size_t a, size_t b) { return OrderOf(a) < OrderOf(b); });
  drawItems_.clear();
  for (size_t i : drawOrder_) {
    const Entry& e = entries_[i];
    const auto node = static_cast<size_t>(e.node);
    drawItems_.push_back(
        {e.widget, nodes_[node].panel, clips_[node], alphas_[node] * e.widget->color.a});
  }
  return drawItems_;
}

// ---- the world -------------------------------------------------------------------------------

std::optional<Ray> Ui::ScreenRay(Vec2 screen) const {
  if (world_.screenRay)
    return world_.screenRay(screen);
  const Camera* camera = Camera::main();
  if (camera == nullptr)
    return std::nullopt;
  return camera->ScreenPointToRay(screen);
}

std::vector<RaycastHit> Ui::RaycastWorld(const Ray& ray) const {
  if (world_.raycastAll)
    return world_.raycastAll(ray);
  return engine_.physics().RaycastAll(ray);
}

void Ui::PressWorld(Vec2 screen) {
  const std::optional<Ray> ray = ScreenRay(screen);
  if (!ray)
    return;
  for (const RaycastHit& hit : RaycastWorld(*ray)) {
    if (hit.collider == nullptr || hit.collider->destroyed() ||
        hit.collider->gameObject() == nullptr)
      continue;
    GameObject& object = *hit.collider->gameObject();
    PressHandler* handler = ActiveInParent<PressHandler>(object);
    Drag* drag = ActiveInParent<Drag>(object);
    if (handler == nullptr && drag == nullptr)
      continue;
    press_.world = true;
    press_.handler = handler;
    press_.drag = drag;
    if (handler != nullptr && handler->onPress)
      Guard("press", handler, [handler] { handler->onPress(); });
    return;
  }
}

// ---- routing ---------------------------------------------------------------------------------

template <class F>
void Ui::Guard(std::string_view hook, const Component* component, F&& call) {
  RunGuarded(engine_.log(), hook, component != nullptr ? component->gameObject() : nullptr,
             std::forward<F>(call));
}

void Ui::OnPointer(const PointerEvent& event) {
  switch (event.kind) {
    case PointerEvent::Kind::Down:
      OnDown(event.position);
      break;
    case PointerEvent::Kind::Move:
      OnMove(event.position);
      break;
    case PointerEvent::Kind::Up:
      if (press_.active)
        EndPress(event.position, true);
      break;
  }
  UpdateHover(event.position);
}

void Ui::OnDown(Vec2 screen) {
  if (press_.active)
    EndPress(press_.last, false);
  press_ = Press{};
  press_.active = true;
  press_.start = press_.last = screen;
  if (Widget* w = RaycastTopmost(screen)) {
    press_.widget = w;
    press_.over = true;
    press_.scroll = DragScrollAbove(w->gameObject());
    Guard("press", w, [w] { w->OnPress(true); });
    return;
  }
  PressWorld(screen);
}

void Ui::OnMove(Vec2 screen) {
  if (!press_.active)
    return;
  // Input tracks the button even while touch input is off: a press whose release was cut off
  // is over.
  if (!engine_.input().GetMouseButton()) {
    EndPress(press_.last, false);
    return;
  }
  const Vec2 delta = screen - press_.last;
  press_.last = screen;
  if (!press_.moved && (screen - press_.start).Length() >= kDragThreshold)
    press_.moved = true;
  if (press_.widget.Get() != nullptr) {
    MoveWidgetPress(screen, delta);
  } else if (press_.world) {
    MoveWorldPress(screen);
  }
}

void Ui::MoveWidgetPress(Vec2 screen, Vec2 delta) {
  Widget* w = press_.widget.Get();
  if (ScrollView* sv = press_.scroll.Get(); sv != nullptr && press_.moved) {
    if (!press_.scrolling) {
      sv = ScrollViewAlong(*sv, screen - press_.start);
      press_.scroll = sv;
      press_.scrolling = true;
      sv->StopGlide();
      delta = screen - press_.start;  // the content catches up with the finger
      if (press_.over) {
        press_.over = false;
        Guard("press", w, [w] { w->OnPress(false); });
      }
    }
    sv->Scroll(delta);
    return;
  }
  const bool over = RaycastTopmost(screen) == w;
  if (over != press_.over) {
    press_.over = over;
    Guard("press", w, [w, over] { w->OnPress(over); });
  }
}

void Ui::MoveWorldPress(Vec2 screen) {
  Drag* drag = press_.drag.Get();
  if (drag == nullptr)
    return;
  if (!drag->isDragging()) {
    if (!press_.moved || press_.dragRefused)
      return;
    bool began = false;
    Guard("drag start", drag, [&] { began = drag->BeginDrag(screen); });
    if (!began) {
      press_.dragRefused = true;
      return;
    }
    drag = press_.drag.Get();  // the start callback may have destroyed it
    if (drag == nullptr)
      return;
  }
  Guard("drag move", drag, [&] { drag->DragTo(screen, ScreenRay(screen)); });
}

void Ui::EndPress(Vec2 screen, bool released) {
  // Taken out first: the callbacks below may press again (or end the engine's interest in this).
  const Press press = std::move(press_);
  press_ = Press{};
  if (Widget* w = press.widget.Get()) {
    if (press.over)
      Guard("press", w, [w] { w->OnPress(false); });
    if (released && !press.scrolling && RaycastTopmost(screen) == w)
      Guard("click", w, [w] { w->OnClick(); });
  }
  if (ScrollView* sv = press.scroll.Get(); sv != nullptr && press.scrolling)
    Guard("scroll end", sv, [sv] { sv->EndDrag(); });
  if (press.widget.Get() != nullptr || !press.world)
    return;
  if (PressHandler* h = press.handler.Get(); h != nullptr && h->onRelease)
    Guard("release", h, [h] { h->onRelease(); });
  if (Drag* drag = press.drag.Get(); drag != nullptr && drag->isDragging()) {
    Guard("drag end", drag, [&] { drag->EndDrag(screen, ScreenRay(screen)); });
    return;
  }
  if (!released || press.moved)
    return;
  if (PressHandler* h = press.handler.Get(); h != nullptr && h->onTap)
    Guard("tap", h, [h] { h->onTap(); });
}

void Ui::UpdateHover(Vec2 screen) {
  Widget* now = RaycastTopmost(screen);
  Widget* before = hovered_.Get();
  if (now == before)
    return;
  hovered_ = now;
  if (before != nullptr)
    Guard("hover", before, [before] { before->OnHover(false); });
  if (now != nullptr)
    Guard("hover", now, [now] { now->OnHover(true); });
}

}  // namespace engine
