/*
 * Turns the index of each child that counts into a column and a row, and those into a local
 * position. Nothing is kept between calls, so a child added or hidden later shifts the others only
 * when Reposition runs again. LoadFields fills in the settings and moves nothing.
 */
#include "engine/Grid.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/UiFields.h"

namespace engine {

void Grid::Reposition() {
  GameObject* o = gameObject();
  if (o == nullptr)
    return;
  std::vector<GameObject*> cells;
  for (const auto& child : o->children()) {
    if (!hideInactive || child->activeSelf())
      cells.push_back(child.get());
  }
  const int count = static_cast<int>(cells.size());
  if (count == 0)
    return;
  const int perLine = maxPerLine > 0 ? std::min(maxPerLine, count) : count;
  // Rounds up, so a part-filled last line counts: 7 cells at 3 per line give (7 + 2) / 3 = 3
  // lines.
  const int lines = (count + perLine - 1) / perLine;
  const bool rows = arrangement == Arrangement::Horizontal;
  const int columns = rows ? perLine : lines;
  const int rowCount = rows ? lines : perLine;
  float originX = 0, originY = 0;
  if (pivot == Pivot::Center) {
    // Half the distance between the first and last centres: 3 columns 100 wide start at -100 and
    // end at 100.
    originX = -(static_cast<float>(columns) - 1) * cellWidth / 2;
    originY = -(static_cast<float>(rowCount) - 1) * cellHeight / 2;
  }
  for (int i = 0; i < count; ++i) {
    const int along = i % perLine, line = i / perLine;
    const int column = rows ? along : line;
    const int row = rows ? line : along;
    Transform& t = cells[static_cast<size_t>(i)]->transform();
    Vec3 p = t.localPosition();
    p.x = originX + static_cast<float>(column) * cellWidth;
    p.y = originY + static_cast<float>(row) * cellHeight;
    t.SetLocalPosition(p);
  }
}

void Grid::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  using namespace uifields;
  const Source s{fields, context, "Grid"};
  ReadFloat(s, "cellWidth", cellWidth);
  ReadFloat(s, "cellHeight", cellHeight);
  // Read into a copy, so that a negative value is reported and never reaches maxPerLine.
  int perLine = maxPerLine;
  ReadInt(s, "maxPerLine", perLine);
  if (perLine >= 0) {
    maxPerLine = perLine;
  } else {
    s.Error("maxPerLine", "must be 0 or more");
  }
  ReadEnum<Arrangement>(
      s, "arrangement",
      {{"horizontal", Arrangement::Horizontal}, {"vertical", Arrangement::Vertical}}, arrangement);
  ReadEnum<Pivot>(s, "pivot", {{"topLeft", Pivot::TopLeft}, {"center", Pivot::Center}}, pivot);
  ReadBool(s, "hideInactive", hideInactive);
}

}  // namespace engine
