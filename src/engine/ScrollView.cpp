/*
 * Scrolls a window's content by keeping one offset in local pixels and moving the direct children
 * by each change to it. Jumps, drags and glides work out a distance on screen, drop the axis that
 * may not move, convert the rest to local pixels and hand the new offset to SetContentOffset. A
 * glide only stores its goal, and Update then closes the gap frame by frame. EndDrag picks the
 * nearest child, starts the glide and then runs the handlers.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UiFields.h"

namespace engine {

namespace {
// The walk starts at the parent, so an object does not count as below itself and a view cannot be
// centred on its own object.
bool IsBelow(const GameObject& target, const GameObject& ancestor) {
  for (const GameObject* o = target.parent(); o != nullptr; o = o->parent()) {
    if (o == &ancestor)
      return true;
  }
  return false;
}

// The screen point a target is shown at: its widget's centre, or its position when it has none.
Vec2 ScreenCenterOf(const GameObject& target) {
  if (const Widget* w = target.GetComponent<Widget>())
    return w->ScreenRect().Center();
  const Vec3 p = target.transform().position();
  return {p.x, p.y};
}

// How far [lo, hi] must move to cover [clipLo, clipHi]; a short span is aligned with clipLo.
float CoverShift(float lo, float hi, float clipLo, float clipHi) {
  // With a window of 100..200, content at 120..400 gives -20, content at -150..180 gives 20, and
  // content at 0..300 already covers it and gives 0.
  if (hi - lo <= clipHi - clipLo)
    return clipLo - lo;
  if (lo > clipLo)
    return clipLo - lo;
  if (hi < clipHi)
    return clipHi - hi;
  return 0;
}
}  // namespace

void ScrollView::SetContentOffset(Vec2 offset) {
  // Children are moved by the change and not set to the offset, which keeps the layout they have
  // among themselves.
  const Vec2 delta = offset - offset_;
  offset_ = offset;
  if (gameObject() == nullptr)
    return;
  for (const auto& child : gameObject()->children()) {
    Transform& t = child->transform();
    Vec3 p = t.localPosition();
    p.x += delta.x;
    p.y += delta.y;
    t.SetLocalPosition(p);
  }
}

Vec2 ScrollView::Allowed(Vec2 delta) const {
  switch (movement) {
    case Movement::Horizontal:
      return {delta.x, 0};
    case Movement::Vertical:
      return {0, delta.y};
    case Movement::Free:
      break;
  }
  return delta;
}

// Takes only the scale out of a screen distance: 150 pixels at scale 2 are 75 local ones. An axis
// scaled to 0 gives 0, which avoids a division by zero and leaves the offset there unchanged.
Vec2 ScrollView::ScreenToLocal(Vec2 screenDelta) const {
  const Vec3 s = transform().lossyScale();
  auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safe(screenDelta.x, s.x), safe(screenDelta.y, s.y)};
}

std::optional<Vec2> ScrollView::OffsetCentering(const GameObject& target) const {
  if (gameObject() == nullptr || !IsBelow(target, *gameObject()))
    return std::nullopt;
  // With the window's centre at 400, a target at 250 and scale 2, the content has to move 150 on
  // screen, so 75 is added to the offset.
  return offset_ + ScreenToLocal(Allowed(clipRect().Center() - ScreenCenterOf(target)));
}

bool ScrollView::CenterOn(const GameObject& target) {
  const std::optional<Vec2> offset = OffsetCentering(target);
  if (!offset)
    return false;
  // A glide left running would pull the content back to its own goal at the next Update.
  gliding_ = false;
  SetContentOffset(*offset);
  return true;
}

bool ScrollView::GlideTo(const GameObject& child) {
  const std::optional<Vec2> offset = OffsetCentering(child);
  if (!offset)
    return false;
  // The goal is an offset fixed now, not the child, so the glide does not follow a child that
  // moves later. Nothing moves until Update.
  glideTo_ = *offset;
  gliding_ = true;
  return true;
}

bool ScrollView::MovesAlong(Vec2 screenDelta) const {
  // A tie counts as sideways: (5, 5) moves a horizontal view but not a vertical one.
  const bool sideways = std::abs(screenDelta.x) >= std::abs(screenDelta.y);
  switch (movement) {
    case Movement::Horizontal:
      return sideways;
    case Movement::Vertical:
      return !sideways;
    case Movement::Free:
      break;
  }
  return true;
}

GameObject* ScrollView::NearestChild() const {
  if (gameObject() == nullptr)
    return nullptr;
  const Vec2 centre = clipRect().Center();
  GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& child : gameObject()->children()) {
    if (!child->activeInHierarchy())
      continue;
    // Distance on a locked axis is left out, so a vertical list compares heights only. On a tie
    // the earlier child wins.
    const float distance = Allowed(centre - ScreenCenterOf(*child)).Length();
    if (distance < best) {
      best = distance;
      nearest = child.get();
    }
  }
  return nearest;
}

void ScrollView::EndDrag() {
  if (!centerOnChild)
    return;
  GameObject* child = NearestChild();
  if (child == nullptr || !GlideTo(*child))
    return;
  // A handler may send the glide elsewhere (GlideTo), or drop a handler.
  const auto handlers = onCenter;
  // Checked before each call, since a handler may destroy the child that the next one would be
  // given.
  const Ref<GameObject> centred(child);
  for (const auto& handler : handlers) {
    if (handler && centred)
      handler(*centred.Get());
  }
}

void ScrollView::Update() {
  if (!gliding_)
    return;
  constexpr float kCloseEnough = 0.5f;  // local pixels
  const Vec2 left = glideTo_ - offset_;
  // Each step covers only a share of what is left, so the glide needs this last jump to land
  // exactly on its goal and end.
  if (left.Length() <= kCloseEnough) {
    gliding_ = false;
    SetContentOffset(glideTo_);
    return;
  }
  // The same glide at any frame rate: the share covered grows with the frame's length.
  const float dt = Engine::Get().time().unscaledDeltaTime;
  // Strength 10 over 0.1 s covers about 63% of the way left, and two frames of 0.05 s leave the
  // same 37%. A negative strength counts as 0, as it would drive the content away from the goal.
  const float share = 1 - std::exp(-std::max(centerStrength, 0.0f) * dt);
  SetContentOffset(offset_ + left * share);
}

void ScrollView::Scroll(Vec2 screenDelta) {
  SetContentOffset(offset_ + ScreenToLocal(Allowed(screenDelta)));
  RestrictWithinBounds();
}

void ScrollView::RestrictWithinBounds() {
  if (gameObject() == nullptr)
    return;
  std::optional<Rect> bounds;
  for (const Widget* w : gameObject()->GetComponentsInChildren<Widget>()) {
    const Rect r = w->ScreenRect();
    // The view's own widget is the window itself; counted as content, it would make the window
    // look covered at all times.
    if (w->gameObject() == gameObject() || r.w <= 0 || r.h <= 0)
      continue;
    if (!bounds) {
      bounds = r;
      continue;
    }
    const float x0 = std::min(bounds->x, r.x), y0 = std::min(bounds->y, r.y);
    const float x1 = std::max(bounds->x + bounds->w, r.x + r.w);
    const float y1 = std::max(bounds->y + bounds->h, r.y + r.h);
    bounds = Rect{x0, y0, x1 - x0, y1 - y0};
  }
  if (!bounds)
    return;
  const Rect clip = clipRect();
  const Vec2 shift{CoverShift(bounds->x, bounds->x + bounds->w, clip.x, clip.x + clip.w),
                   CoverShift(bounds->y, bounds->y + bounds->h, clip.y, clip.y + clip.h)};
  // The shift is in screen pixels and may ask for both axes; the locked one is dropped here, so a
  // narrow vertical list is not pushed sideways.
  SetContentOffset(offset_ + ScreenToLocal(Allowed(shift)));
}

void ScrollView::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  using namespace uifields;
  LoadWidgetFields(fields, context, "ScrollView");
  const Source s{fields, context, "ScrollView"};
  ReadEnum<Movement>(s, "movement",
                     {{"horizontal", Movement::Horizontal},
                      {"vertical", Movement::Vertical},
                      {"free", Movement::Free}},
                     movement);
  ReadBool(s, "dragScroll", dragScroll);
  ReadBool(s, "centerOnChild", centerOnChild);
  ReadFloatIn(s, "centerStrength", 0, 1000, centerStrength);
}

}  // namespace engine
