/*
 * Ties strings to component types in the registry passed in. Each string is a key separate from
 * the C++ type, so a renamed class keeps its old string unless the templates change with it.
 */
#include "board/RegisterBoardComponents.h"

#include "board/CellGrid3D.h"
#include "board/CellItem.h"
#include "board/FightCellItemLevel.h"
#include "board/ItemDragDrop3D.h"
#include "board/MergeItem.h"
#include "engine/Resources.h"

namespace mergefort {

void RegisterBoardComponents(engine::ComponentRegistry& registry) {
  registry.Register<CellGrid3D>("CellGrid3D");
  registry.Register<CellItem>("CellItem");
  registry.Register<FightCellGrid3D>("FightCellGrid3D");
  registry.Register<FightCellItemLevel>("FightCellItemLevel");
  registry.Register<ItemDragDrop3D>("ItemDragDrop3D");
  registry.Register<MergeItem>("MergeItem");
}

}  // namespace mergefort
