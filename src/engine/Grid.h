// Lays out the children of its object in a grid of equal cells: along a line up to maxPerLine
// cells, then the next line. UI y grows downwards, so rows go down the screen.
#pragma once

#include "engine/Component.h"

namespace engine {

class Grid : public Component {
 public:
  enum class Arrangement { Horizontal, Vertical };  // lines are rows / columns
  enum class Pivot { TopLeft, Center };  // the first cell at the origin / the block centred on it

  float cellWidth = 100, cellHeight = 100;            // UI pixels between cell centres
  int maxPerLine = 0;                                 // cells per line; 0: one line
  Arrangement arrangement = Arrangement::Horizontal;  // lines are rows
  Pivot pivot = Pivot::TopLeft;                       // where the origin is
  bool hideInactive = true;                           // inactive children take no cell

  // Places the children (in hierarchy order) in their cells, keeping each child's z.
  void Reposition();
  void Start() override { Reposition(); }  // a template's grid is laid out when it starts

  // Keys: "cellWidth", "cellHeight", "maxPerLine", "arrangement" ("horizontal", "vertical"),
  // "pivot" ("topLeft", "center"), "hideInactive".
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;
};

}  // namespace engine
