// A line or block of text. The label stores what to draw; the renderer lays out and draws it.
#pragma once

#include <string>

#include "engine/Widget.h"

namespace engine {

class Label : public Widget {
 public:
  enum class Alignment { Left, Center, Right };
  enum class Overflow { Shrink, Clamp, Wrap };  // too long: scale down / cut off / break lines

  std::string text;                      // the text as shown, no markup
  int fontSize = 24;                     // UI pixels
  Alignment align = Alignment::Center;   // horizontal alignment within the rectangle
  bool bold = false;                     // the bold face of the font
  Overflow overflow = Overflow::Shrink;  // what happens when the text does not fit

  // Keys: the widget keys, "text", "fontSize", "align" ("left", "center", "right"), "bold",
  // "overflow" ("shrink", "clamp", "wrap").
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;
};

}  // namespace engine
