// A scroll view: its widget rectangle is a clipping window, and its children are the content,
// moved together by the content offset. Widgets outside the window are neither drawn nor touched.
// The content is scrolled by dragging a finger over it (when dragScroll is on) or by CenterOn.
// Put a Grid on a child of the scroll view, not on the scroll view itself: the offset moves the
// children, which the grid would put back.
#pragma once

#include "engine/Widget.h"

namespace engine {

class GameObject;

class ScrollView : public Widget {
 public:
  enum class Movement { Horizontal, Vertical, Free };  // axes the content may move along

  Movement movement = Movement::Vertical;  // a list that scrolls up and down
  bool dragScroll = true;  // a drag that starts on a widget inside scrolls the content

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

  // Keys: the widget keys ("width" and "height" give the window), "movement" ("horizontal",
  // "vertical", "free"), "dragScroll".
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;

 private:
  Vec2 Allowed(Vec2 delta) const;
  Vec2 ScreenToLocal(Vec2 screenDelta) const;
  Vec2 offset_{};
};

}  // namespace engine
