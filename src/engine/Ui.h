// The UI system: the widgets of the scene in panel order, the UI ray cast, and the routing of
// pointer events. A press goes to the topmost widget under the finger; when there is none it goes
// into the world, through a ray from the main camera, to the nearest object with a PressHandler or
// a Drag. A button is clicked when its press and the release both land on it; a world press that
// moves kDragThreshold pixels becomes a drag; a press on the content of a scroll view that moves
// that far scrolls it instead of clicking.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/Widget.h"

namespace engine {

class Engine;
class Drag;
class GameObject;
class Panel;
class PressHandler;
class ScrollView;

constexpr float kDragThreshold = 8;  // UI pixels a finger moves before a press becomes a drag

// A widget as it is drawn: its panel, the scroll view window it is clipped to, its final alpha.
struct UiDrawItem {
  Widget* widget = nullptr;
  Panel* panel = nullptr;    // none: the default panel (depth 0, render queue 3000)
  std::optional<Rect> clip;  // the windows of the scroll views above it, intersected
  float alpha = 1;           // its alpha times that of the widgets and panels above it
};

class Ui {
 public:
  // How a screen point reaches into the world. Unset functions fall back to the main camera's ray
  // and the physics ray cast; a host without those (or a test) sets its own.
  struct WorldQuery {
    std::function<std::optional<Ray>(Vec2 screen)> screenRay;
    std::function<std::vector<RaycastHit>(const Ray& ray)> raycastAll;
  };

  explicit Ui(Engine& engine);
  ~Ui();
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  // The topmost widget under a screen point that takes touches, by panel depth, panel render
  // queue, widget depth and then hierarchy order (later wins); none if nothing.
  Widget* RaycastTopmost(Vec2 screen) const;
  // Every active, enabled widget of the scene, back to front (the order RaycastTopmost uses).
  // Good until the next call.
  const std::vector<UiDrawItem>& DrawOrder() const;

  Widget* pressedWidget() const { return press_.widget.Get(); }  // holds the current press
  Widget* hoveredWidget() const { return hovered_.Get(); }       // under the pointer

  std::optional<Ray> ScreenRay(Vec2 screen) const;  // none without a main camera
  void SetWorldQuery(WorldQuery query) { world_ = std::move(query); }

  bool dragsEnabled() const { return dragsEnabled_; }  // see Drag::SetGloballyEnabled
  void SetDragsEnabled(bool enabled) { dragsEnabled_ = enabled; }

 private:
  struct Entry;
  struct Press {
    bool active = false;
    Vec2 start{}, last{};
    bool moved = false;  // went kDragThreshold pixels from the start
    Ref<Widget> widget;
    bool over = false;  // the finger is over the pressed widget
    Ref<ScrollView> scroll;
    bool scrolling = false;
    bool world = false;
    Ref<PressHandler> handler;
    Ref<Drag> drag;
    bool dragRefused = false;  // the drag could not begin; not asked again in this press
  };

  void OnPointer(const PointerEvent& event);
  // Runs a widget's, press handler's or drag's callback; an exception is logged with the path of
  // the component's object and the rest of the pointer event goes on.
  template <class F>
  void Guard(std::string_view hook, const Component* component, F&& call);
  void OnDown(Vec2 screen);
  void OnMove(Vec2 screen);
  void MoveWidgetPress(Vec2 screen, Vec2 delta);
  void MoveWorldPress(Vec2 screen);
  // Ends the current press; `released` false means its release was never seen (touch input was
  // switched off meanwhile): no click or tap then, but drags and pressed looks still end.
  void EndPress(Vec2 screen, bool released);
  void PressWorld(Vec2 screen);
  void UpdateHover(Vec2 screen);
  std::vector<RaycastHit> RaycastWorld(const Ray& ray) const;
  // Walks the scene again for its widgets if the UI changed since the last walk.
  void CollectWidgets() const;
  // Each node's clip and alpha as the fields read now, into clips_ and alphas_.
  void ComputeClips() const;
  void ComputeAlphas() const;
  std::tuple<int, int, int, int64_t> OrderOf(size_t entry) const;

  Engine& engine_;
  int handlerId_ = 0;
  WorldQuery world_;
  bool dragsEnabled_ = true;
  Press press_;
  Ref<Widget> hovered_;

  // The last walk, kept while Engine::uiVersion stays the same: which widgets are shown, in
  // hierarchy order, and the objects above them whose panel, first widget or scroll view bear on
  // their order, clip and alpha. Those values themselves are read when asked, as they may change
  // any time (a tween fades a panel, a list scrolls).
  struct Node;
  mutable std::vector<Node> nodes_;
  mutable std::vector<Entry> entries_;
  mutable uint64_t walkedVersion_ = 0;
  mutable bool walked_ = false;
  // Scratch, kept to allocate nothing once warm.
  struct WalkFrame;
  mutable std::vector<WalkFrame> stack_;
  mutable std::vector<std::optional<Rect>> clips_;  // per node: what its widgets are clipped to
  mutable std::vector<std::optional<Rect>> clipsBelow_;  // per node: what its children see
  mutable std::vector<float> alphas_;       // per node: the alpha its widgets are multiplied by
  mutable std::vector<float> alphasBelow_;  // per node: what its children see
  mutable std::vector<size_t> drawOrder_;
  mutable std::vector<UiDrawItem> drawItems_;
};

}  // namespace engine
