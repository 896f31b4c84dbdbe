// Text standing in the world: cannon levels on the pieces, hit points on the enemies. Drawn facing
// the camera, centred on the object, at a height in world units that the camera turns into pixels.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class TextMesh : public Component {
 public:
  std::string text;                // as shown, no markup
  float size = 0.5f;               // height of a line in world units
  Color color;                     // the text's colour
  bool bold = false;               // the bold face of the font
  Color outlineColor{0, 0, 0, 0};  // a thin rim around the glyphs; transparent: none
  int sortingOrder = 0;            // among world objects at the same height; larger on top
  // The glyph resolution the text is made at; 0: the size it shows at. The client makes glyphs
  // at their on-screen size whatever it says, so it only matters to a renderer that caches them.
  int fontSize = 0;

  // Keys: "text", "size", "color", "bold", "outlineColor", "sortingOrder".
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;
};

}  // namespace engine
