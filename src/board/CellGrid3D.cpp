/*
 * Collects the active children of a group object and, for the merge cells, spreads them over
 * centred rows. Execute gathers before it lays out, because the positions are matched to
 * `listChild` by index. Inactive children get no place, so Execute has to run again after a child
 * is shown or hidden. The runway group shares only the gathering.
 */
#include "board/CellGrid3D.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"

namespace mergefort {

namespace {

std::vector<engine::Ref<engine::GameObject>> ActiveChildren(const engine::GameObject& parent) {
  std::vector<engine::Ref<engine::GameObject>> list;
  for (const auto& child : parent.children()) {
    if (child->activeSelf())
      list.emplace_back(child.get());
  }
  return list;
}

}  // namespace

void CellGrid3D::GetChild() {
  listChild = ActiveChildren(*gameObject());
}

// With 7 cells, row 0 holds children 0, 1, 4 and 6, and row 1 holds 2, 3 and 5. At the default
// spacings row 0 lies at x -255, -85, 85, 255 and z 65, row 1 at x -170, 0, 170 and z -65.
std::vector<engine::Vec3> CellGrid3D::Layout(int count) {
  std::vector<std::vector<int>> rows;
  for (int i = 0; i < count; ++i) {
    const size_t row = i < 4 ? static_cast<size_t>(i / 2) : static_cast<size_t>(i % 2);
    if (rows.size() <= row)
      rows.resize(row + 1);
    rows[row].push_back(i);
  }
  std::vector<engine::Vec3> positions(static_cast<size_t>(count));
  // The row count becomes an int before 1 is taken off; with no rows the unsigned size would wrap
  // round.
  float z = cellZHeight * static_cast<float>(static_cast<int>(rows.size()) - 1) * 0.5f;
  for (const std::vector<int>& row : rows) {
    const int s = static_cast<int>(row.size());
    cellWidth = s >= 4 ? cellWidth4V : s == 3 ? cellWidth3V : cellWidth2V;
    float x = -static_cast<float>(s - 1) * cellWidth * 0.5f;
    for (const int child : row) {
      positions[static_cast<size_t>(child)] = {x, 0, z};
      x += cellWidth;
    }
    z -= cellZHeight;
  }
  return positions;
}

void CellGrid3D::Execute() {
  GetChild();
  const std::vector<engine::Vec3> positions = Layout(static_cast<int>(listChild.size()));
  for (size_t i = 0; i < listChild.size(); ++i) {
    if (engine::GameObject* child = listChild[i].Get())
      child->transform().SetLocalPosition(positions[i]);
  }
}

void CellGrid3D::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadFloat(fields, "cellWidth2V", &cellWidth2V, context);
  engine::ReadFloat(fields, "cellWidth3V", &cellWidth3V, context);
  engine::ReadFloat(fields, "cellWidth4V", &cellWidth4V, context);
  engine::ReadFloat(fields, "cellZHeight", &cellZHeight, context);
}

void FightCellGrid3D::Execute() {
  listChild = ActiveChildren(*gameObject());
}

}  // namespace mergefort
