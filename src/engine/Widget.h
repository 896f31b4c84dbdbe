// The base of every UI widget: a rectangle of UI pixels centred on its object, a colour whose alpha
// fades everything below it, a depth within its panel, and whether it takes touches. The pointer
// routing (Ui) calls the press, click and hover hooks; buttons and toggles build on them.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Panel;

class Widget : public Component {
 public:
  Widget() : Component(ComponentKind::Widget) {}

  float width = 0, height = 0;  // UI pixels, before the scale of the object and its parents
  Color color;                  // the widget's tint; color.a is its alpha
  int depth = 0;                // draw and touch order among the widgets of one panel
  bool raycastTarget = false;   // takes touches (buttons and toggles do by default)

  Rect ScreenRect() const;                 // where it is on the 540x960 screen, scale included
  float alpha() const { return color.a; }  // its own alpha
  void SetAlpha(float a) { color.a = a; }  // keeps the tint
  // Its alpha times that of every widget and panel above it (and of its own panel).
  float finalAlpha() const;
  Panel* panel() const;  // the nearest enabled panel on its object or above; none: depth 0

  // Pointer hooks, called by the UI's pointer routing.
  virtual void OnPress(bool /*down*/) {}  // true: pressed; false: the press ended or slid off
  virtual void OnClick() {}               // press and release both landed on it
  virtual void OnHover(bool /*over*/) {}  // the pointer came over it / left it

  // Keys: "width", "height", "color" ("#rrggbb[aa]"), "alpha", "depth", "raycastTarget".
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;

 protected:
  // The keys every widget shares; subclasses call it before reading their own.
  void LoadWidgetFields(const nlohmann::json& fields, TemplateContext& context,
                        const char* component);
};

// The enabled panel on an object itself, or none.
Panel* PanelOn(const GameObject& object);

}  // namespace engine
