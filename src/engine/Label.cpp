/*
 * Loads a label from JSON: the widget keys go first, then the label's own keys, each handed to a
 * uifields reader along with the field it fills.
 */
#include "engine/Label.h"

#include "engine/UiFields.h"

namespace engine {

void Label::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  using namespace uifields;
  LoadWidgetFields(fields, context, "Label");
  const Source s{fields, context, "Label"};
  ReadString(s, "text", text);
  // Read into a copy, so a size of 0 or below is reported and fontSize keeps its earlier value.
  int size = fontSize;
  ReadInt(s, "fontSize", size);
  if (size > 0) {
    fontSize = size;
  } else {
    s.Error("fontSize", "must be above 0");
  }
  ReadEnum<Alignment>(
      s, "align",
      {{"left", Alignment::Left}, {"center", Alignment::Center}, {"right", Alignment::Right}},
      align);
  ReadBool(s, "bold", bold);
  ReadEnum<Overflow>(
      s, "overflow",
      {{"shrink", Overflow::Shrink}, {"clamp", Overflow::Clamp}, {"wrap", Overflow::Wrap}},
      overflow);
}

}  // namespace engine
