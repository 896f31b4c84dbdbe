#include "engine/Button.h"

#include "engine/UiFields.h"

namespace engine {

void Button::OnClick() {
  if (!isEnabled)
    return;
  // A handler may add or remove handlers (or destroy the button): run over a copy.
  auto handlers = onClick;
  for (auto& handler : handlers) {
    if (handler)
      handler();
  }
}

void Button::OnDisable() {
  // A button hidden mid-press must not come back showing a stale pressed look.
  pressed_ = false;
  hovered_ = false;
}

void Button::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  LoadWidgetFields(fields, context, "Button");
  uifields::ReadBool({fields, context, "Button"}, "isEnabled", isEnabled);
}

}  // namespace engine
