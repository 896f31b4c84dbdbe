/*
 * Works out where a widget is on screen, how opaque it ends up and which panel it belongs to, and
 * reads the shared widget fields. The last two come from walking up the parents, with PanelOn
 * deciding at each object whether a panel counts. Nothing is cached, so changes in the hierarchy
 * show in the next call.
 */
#include "engine/Widget.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Panel.h"
#include "engine/UiFields.h"

namespace engine {

Panel* PanelOn(const GameObject& object) {
  for (const auto& c : object.components()) {
    // A disabled or destroyed panel is passed over, so it neither fades widgets nor becomes their
    // panel.
    if (c->kind() == ComponentKind::Panel && c->enabled() && !c->destroyed())
      return static_cast<Panel*>(c.get());
  }
  return nullptr;
}

Rect Widget::ScreenRect() const {
  const GameObject* o = gameObject();
  if (o == nullptr)
    return {};
  const Vec3 p = o->transform().position();
  const Vec3 s = o->transform().lossyScale();
  // A negative scale mirrors the object, but the rectangle must keep a positive size: width 100 at
  // scale -2 gives 200.
  const float w = width * std::abs(s.x), h = height * std::abs(s.y);
  return {p.x - w / 2, p.y - h / 2, w, h};
}

float Widget::finalAlpha() const {
  const GameObject* o = gameObject();
  if (o == nullptr)
    return color.a;
  // Starts with this widget's own alpha, even if it is not the first on its object. An alpha of
  // 0.5 under a parent widget of 0.5 and its panel of 0.8 gives 0.2.
  float a = color.a;
  if (const Panel* own = PanelOn(*o))
    a *= own->alpha;
  // Children see an object's alpha as that of its first widget (a button and its sprite on one
  // object are faded together, not twice).
  for (const GameObject* up = o->parent(); up != nullptr; up = up->parent()) {
    if (const Widget* w = up->GetComponent<Widget>())
      a *= w->color.a;
    if (const Panel* p = PanelOn(*up))
      a *= p->alpha;
  }
  return a;
}

Panel* Widget::panel() const {
  for (const GameObject* o = gameObject(); o != nullptr; o = o->parent()) {
    if (Panel* p = PanelOn(*o))
      return p;
  }
  return nullptr;
}

void Widget::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  LoadWidgetFields(fields, context, "Widget");
}

void Widget::LoadWidgetFields(const nlohmann::json& fields, TemplateContext& context,
                              const char* component) {
  using namespace uifields;
  const Source s{fields, context, component};
  constexpr float kMaxSize = 1e6f;
  ReadFloatIn(s, "width", 0, kMaxSize, width);
  ReadFloatIn(s, "height", 0, kMaxSize, height);
  ReadColor(s, "color", color);
  // Read after "color" because both set color.a: when both keys are present and valid, "alpha"
  // wins.
  ReadFloatIn(s, "alpha", 0, 1, color.a);
  ReadInt(s, "depth", depth);
  ReadBool(s, "raycastTarget", raycastTarget);
}

}  // namespace engine
