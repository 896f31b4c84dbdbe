// A sprite from an atlas, tinted by its colour, optionally flipped or partly filled (progress bars,
// cool-down circles). The renderer draws the look that the sprite name stands for.
#pragma once

#include <string>

#include "engine/Widget.h"

namespace engine {

class Sprite : public Widget {
 public:
  // How a partial fill shows: from the left, from the bottom, or clockwise from the top.
  enum class Fill { None, Horizontal, Vertical, Radial };
  enum class Flip { None, Horizontal, Vertical, Both };

  std::string atlas;       // the atlas the sprite comes from
  std::string spriteName;  // the sprite within the atlas; empty draws nothing
  Fill fill = Fill::None;  // fill style; None draws the whole sprite
  float fillAmount = 1;    // 0..1, the part shown when fill is not None
  Flip flip = Flip::None;  // mirror the sprite
  // Where a light sweep crosses the sprite, 0 (left edge) to 1 (right edge); below 0: no sweep.
  float shineLocation = -1;
  // The part of a repeating texture the sprite shows, in multiples of the texture's size; moving
  // its origin scrolls the texture (the renderer draws looks with a pattern scrolled by it).
  Rect uvRect{0, 0, 1, 1};

  // Keys: the widget keys, "atlas", "sprite", "fill" ("none", "horizontal", "vertical",
  // "radial"), "fillAmount", "flip" ("none", "horizontal", "vertical", "both").
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;
};

}  // namespace engine
