// What each sprite name looks like. There is no bitmap art: data/sprites.json gives every sprite
// name a shape, colours, an optional border and gradient, and an optional glyph or short text:
//   {"btn_green": {"shape": "roundrect", "color": "#4caf50", "border": "#2e7d32",
//                  "borderWidth": 3, "radius": 14, "text": "", "textColor": "#ffffff",
//                  "gradient": "#388e3c"}}
// A name it does not list is drawn as a neutral rounded rectangle (the sprite's own colour shows).
#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/client/Geometry.h"

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace mergefort::client {

struct SpriteLook {
  Outline2D shape = Outline2D::RoundRect;
  Color color;                    // fill, or the top of the gradient
  std::optional<Color> gradient;  // the bottom of a vertical gradient
  std::optional<Color> border;    // drawn inside the edge, borderWidth pixels wide
  float borderWidth = 0;
  float radius = 10;  // corner radius of a roundrect, in pixels
  std::string text;   // a glyph or short text drawn centred
  Color textColor;
};

class SpriteLooks {
 public:
  static constexpr const char* kResource = "sprites";  // data/sprites.json

  // Reads the looks of a parsed sprites.json; each faulty entry or field is logged as an error
  // naming it, and the rest is kept.
  static SpriteLooks Parse(const nlohmann::json& document, engine::Log& log);
  // Reads data/sprites.json through the resources; missing or malformed gives no looks (logged).
  static SpriteLooks Load(engine::Resources& resources, engine::Log& log);

  // The look of a sprite name; an unknown one gets the neutral look, logged once per name.
  const SpriteLook& LookOf(std::string_view name, engine::Log& log) const;
  const SpriteLook* Find(std::string_view name) const;  // none when not listed
  size_t size() const { return looks_.size(); }

  static const SpriteLook& Neutral();  // white rounded rectangle, tinted by the sprite's colour

 private:
  std::map<std::string, SpriteLook, std::less<>> looks_;
  mutable std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace mergefort::client
