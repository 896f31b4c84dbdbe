/*
 * Reads the look of a text in the world from template fields.
 */
#include "engine/TextMesh.h"

#include "engine/UiFields.h"

namespace engine {

// The glyph resolution has no key here and keeps its default unless code sets it. The size's lower
// limit is above zero.
void TextMesh::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  using namespace uifields;
  const Source s{fields, context, "TextMesh"};
  ReadString(s, "text", text);
  constexpr float kMinSize = 1e-3f, kMaxSize = 1e4f;
  ReadFloatIn(s, "size", kMinSize, kMaxSize, size);
  ReadColor(s, "color", color);
  ReadBool(s, "bold", bold);
  ReadColor(s, "outlineColor", outlineColor);
  ReadInt(s, "sortingOrder", sortingOrder);
}

}  // namespace engine
