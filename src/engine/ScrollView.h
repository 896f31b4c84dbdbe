// A scroll view: its widget rectangle is a clipping window, and its children are the content,
// moved together by the content offset. Widgets outside the window are neither drawn nor touched.
// The content is scrolled by dragging a finger over it (when dragScroll is on) or by CenterOn.
// Put a Grid on a child of the scroll view, not on the scroll view itself: the offset moves the
// children, which the grid would put back.
//
// A strip of pages (centerOnChild on) glides, after each drag, to the active child whose centre is
// nearest the window's centre, and tells onCenter which child that is.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Ref.h"
#include "engine/Widget.h"

namespace engine {

class GameObject;

class ScrollView : public Widget {
 public:
  enum class Movement { Horizontal, Vertical, Free };  // axes the content may move along

  Movement movement = Movement::Vertical;  // a list that scrolls up and down
  bool dragScroll = true;      // a drag that starts on a widget inside scrolls the content
  bool centerOnChild = false;  // after a drag, glides to the child nearest the window's centre
  float centerStrength = 10;   // of the glide: the share of the way left covered in a second
  // Run when a drag has ended and the glide to a child begins, with that child.
  std::vector<std::function<void(GameObject& child)>> onCenter;

  Rect clipRect() const { return ScreenRect(); }  // the window, in screen pixels
  Vec2 contentOffset() const { return offset_; }  // local pixels the content has been moved by
  void SetContentOffset(Vec2 offset);             // moves the children by the change
  // Scrolls along the allowed axes so that `target` (a descendant) sits at the window's centre.
  // Returns false, changing nothing, when it is not inside the content.
  bool CenterOn(const GameObject& target);
  // Scrolls by a screen distance along the allowed axes, keeping the content over the window.
  void Scroll(Vec2 screenDelta);
  // Moves the content back so that it covers the window as far as its size allows.
  void RestrictWithinBounds();
  // Whether a drag by this screen distance goes along an axis the content may move on: the
  // larger of its two parts decides.
  [[nodiscard]] bool MovesAlong(Vec2 screenDelta) const;
  // A drag over the content has ended: with centerOnChild, the glide to the nearest active child
  // begins (onCenter runs) and a glide under way stops at a new drag (StopGlide).
  void EndDrag();
  void StopGlide() { gliding_ = false; }
  // Glides (instead of jumping, as CenterOn does) until `child`, a descendant, is centred;
  // false when it is not inside the content.
  bool GlideTo(const GameObject& child);
  [[nodiscard]] bool gliding() const { return gliding_; }
  // The active child whose centre is nearest the window's centre along the allowed axes; none.
  [[nodiscard]] GameObject* NearestChild() const;

  void Update() override;  // the glide

  // Keys: the widget keys ("width" and "height" give the window), "movement" ("horizontal",
  // "vertical", "free"), "dragScroll", "centerOnChild", "centerStrength".
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;

 private:
  Vec2 Allowed(Vec2 delta) const;
  Vec2 ScreenToLocal(Vec2 screenDelta) const;
  // The content offset at which `target` sits at the window's centre; none when it is not inside.
  std::optional<Vec2> OffsetCentering(const GameObject& target) const;
  Vec2 offset_{};
  bool gliding_ = false;
  Vec2 glideTo_{};  // the offset that centres the child the glide goes to
};

}  // namespace engine
