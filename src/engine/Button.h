// A button: takes touches, shows a pressed state while the finger is on it, and runs its click
// handlers when a press and its release both land on it. A disabled button still takes the touch
// (nothing behind it gets it) but runs nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/Widget.h"

namespace engine {

class Button : public Widget {
 public:
  Button() { raycastTarget = true; }  // takes touches unless a template says otherwise

  std::vector<std::function<void()>> onClick;  // run in order on a click while enabled
  bool isEnabled = true;                       // false: clicks do nothing

  bool pressed() const { return pressed_; }  // a press is on it and the finger is over it
  bool hovered() const { return hovered_; }  // the pointer is over it (mouse hosts)

  void OnPress(bool down) override { pressed_ = down; }  // the pressed look
  void OnHover(bool over) override { hovered_ = over; }  // the hover look
  void OnClick() override;                               // runs onClick when enabled
  void OnDisable() override;                             // drops the looks

  // Keys: the widget keys, "isEnabled".
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;

 private:
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine
