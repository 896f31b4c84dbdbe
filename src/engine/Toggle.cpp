/*
 * Flips a value on a click, keeps a radio group to one choice, and shows or hides the checkmark to
 * match.
 */
#include "engine/Toggle.h"

#include "engine/Engine.h"
#include "engine/UiFields.h"

namespace engine {

void Toggle::SetValue(bool value) {
  if (value_ == value)
    return;
  // Stored before the others are switched off, so their handlers, which run before this toggle's
  // own, already see it on. Switching another off passes false and so does not search the group
  // again.
  value_ = value;
  // Hidden toggles count too, so a group shown later still has only one on.
  if (value && group != 0) {
    if (Engine* engine = Engine::TryGet()) {
      for (Toggle* other : engine->root().GetComponentsInChildren<Toggle>(true)) {
        if (other != this && other->group == group)
          other->SetValue(false);
      }
    }
  }
  ShowCheckmark();
  auto handlers = onChange;  // a handler may change the list
  for (auto& handler : handlers) {
    if (handler)
      handler(value);
  }
}

// A radio toggle that is on ignores the click, or its group could end up with none on.
void Toggle::OnClick() {
  if (group != 0 && value_)
    return;
  SetValue(!value_);
}

void Toggle::ShowCheckmark() const {
  if (checkmark.empty() || gameObject() == nullptr)
    return;
  if (GameObject* mark = gameObject()->Find(checkmark))
    mark->SetActive(value_);
}

void Toggle::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  using namespace uifields;
  LoadWidgetFields(fields, context, "Toggle");
  const Source s{fields, context, "Toggle"};
  // Written directly, so loading runs no handlers and switches no other toggle off; Start shows
  // the checkmark later.
  ReadBool(s, "value", value_);
  ReadInt(s, "group", group);
  ReadString(s, "checkmark", checkmark);
}

}  // namespace engine
