/*
 * Reads the panel's own three keys into its fields, passing 0 and 1 as the limits for alpha.
 */
#include "engine/Panel.h"

#include "engine/UiFields.h"

namespace engine {

void Panel::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  using namespace uifields;
  const Source s{fields, context, "Panel"};
  ReadInt(s, "depth", depth);
  ReadInt(s, "renderQueue", renderQueue);
  ReadFloatIn(s, "alpha", 0, 1, alpha);
}

}  // namespace engine
