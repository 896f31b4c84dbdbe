/*
 * Fills a sprite's look from template fields, after the fields it shares with other widgets.
 */
#include "engine/Sprite.h"

#include "engine/UiFields.h"

namespace engine {

// The shine location and the texture rectangle are not read here, so they keep their defaults
// until code sets them. The fill amount's range, 0 to 1, is the part of the sprite shown.
void Sprite::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  using namespace uifields;
  LoadWidgetFields(fields, context, "Sprite");
  const Source s{fields, context, "Sprite"};
  ReadString(s, "atlas", atlas);
  ReadString(s, "sprite", spriteName);
  ReadEnum<Fill>(s, "fill",
                 {{"none", Fill::None},
                  {"horizontal", Fill::Horizontal},
                  {"vertical", Fill::Vertical},
                  {"radial", Fill::Radial}},
                 fill);
  ReadFloatIn(s, "fillAmount", 0, 1, fillAmount);
  ReadEnum<Flip>(s, "flip",
                 {{"none", Flip::None},
                  {"horizontal", Flip::Horizontal},
                  {"vertical", Flip::Vertical},
                  {"both", Flip::Both}},
                 flip);
}

}  // namespace engine
