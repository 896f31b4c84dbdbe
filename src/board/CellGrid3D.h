// Lays out the open merge cells in two rows on the board's plane: children 0 and 1 start row 0,
// 2 and 3 row 1, and every further child goes to row 0 and row 1 in turn. Rows are centred on the
// group, `cellZHeight` apart along the depth axis; a row's spacing depends on how many cells it
// has.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace mergefort {

class CellGrid3D : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> listChild;  // the active children, in order
  float cellWidth = 100;                                   // the spacing of the row last laid out
  float cellWidth2V = 200;                                 // spacing of a row of at most 2 cells
  float cellWidth3V = 170;                                 // of exactly 3
  float cellWidth4V = 170;                                 // of 4 or more
  float cellZHeight = 130;                                 // between rows

  void GetChild();
  // Gathers the active children and gives each its local position.
  void Execute();
  // The local positions of `count` cells in child order, by the rule above.
  [[nodiscard]] std::vector<engine::Vec3> Layout(int count);

  // Fields "cellWidth2V", "cellWidth3V", "cellWidth4V", "cellZHeight".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;
};

// The runway group: its cells keep the positions the template gives them.
class FightCellGrid3D : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> listChild;
  void Execute();  // gathers the active children; places nothing
};

}  // namespace mergefort
