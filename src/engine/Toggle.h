// A toggle: a click flips its value. Toggles that share a group number other than 0 act as radio
// buttons: switching one on switches the others of the group off, and a click on the one that is
// on leaves it on. An optional checkmark child is shown while the value is on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Widget.h"

namespace engine {

class Toggle : public Widget {
 public:
  Toggle() { raycastTarget = true; }  // takes touches unless a template says otherwise

  int group = 0;                                    // 0: independent
  std::string checkmark;                            // child path shown while on; empty: none
  std::vector<std::function<void(bool)>> onChange;  // run with the new value when it changes

  bool value() const { return value_; }
  // Sets the value; switches the rest of the group off when it turns on; runs onChange on change.
  void SetValue(bool value);

  void OnClick() override;                    // flips the value (radio: only on)
  void Start() override { ShowCheckmark(); }  // shows the stored value

  // Keys: the widget keys, "value", "group", "checkmark".
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;

 private:
  void ShowCheckmark() const;
  bool value_ = false;
};

}  // namespace engine
