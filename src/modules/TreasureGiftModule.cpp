/*
 * Loads two independent tables, the chest rows and the golden egg rows, and picks single rows from
 * them. The chest rows are found by id or by number of cells, the egg rows by item id or by level.
 * The lookups only read and hand out pointers to records the module keeps.
 */
#include "modules/TreasureGiftModule.h"

#include "config/LocalModelManager.h"
#include "core/Singleton.h"

namespace mergefort {

TreasureGiftModule::TreasureGiftModule() {
  LocalModelManager& tables = Singleton<LocalModelManager>::GetSingleton();
  list = tables.GetTreasureGiftConfig_ItemModelInstance().GetAllElements();
  listGoldenDragon = tables.GetGoldenDragonEggGiftConfig_ItemModelInstance().GetAllElements();
  listData = WrapRows<TreasureGiftData>(list);
  listGoldenDragonData = WrapRows<GoldenDragonEggGiftData>(listGoldenDragon);
}

TreasureGiftData* TreasureGiftModule::GetTreasureGiftDataByID(int id) const {
  return FindFirst(listData, [id](const TreasureGiftData& d) { return d.Data().id == id; });
}

// Exact match only: a count missing from the table finds no row here, while
// GetTreasureGiftDataForFreeCells falls back to a smaller one.
TreasureGiftData* TreasureGiftModule::GetTreasureGiftDataByCellCount(int cellCount) const {
  return FindFirst(
      listData, [cellCount](const TreasureGiftData& d) { return d.Data().cellCount == cellCount; });
}

TreasureGiftData* TreasureGiftModule::GetTreasureGiftDataForFreeCells(int cellCount) const {
  TreasureGiftData* nearest = nullptr;
  for (const auto& row : listData) {
    const int count = row->Data().cellCount;
    if (count == cellCount)
      return row.get();
    // With rows for 2, 4 and 8 cells, 5 free cells give the row for 4 and 1 gives none. The whole
    // list is scanned unless an exact match turns up, so the rows need no order; the strict
    // comparison keeps the first of equal counts.
    if (count < cellCount && (nearest == nullptr || count > nearest->Data().cellCount))
      nearest = row.get();
  }
  return nearest;
}

GoldenDragonEggGiftData* TreasureGiftModule::GetGoldenDragonDataByID(int itemId) const {
  return FindFirst(listGoldenDragonData, [itemId](const GoldenDragonEggGiftData& d) {
    return d.Data().itemID == itemId;
  });
}

GoldenDragonEggGiftData* TreasureGiftModule::GetGoldenDragonDataByLevel(int level) const {
  return FindFirst(listGoldenDragonData, [level](const GoldenDragonEggGiftData& d) {
    // Compares the row's ItemLevel, not the record's own Level, which changes with the draw.
    return d.Data().ItemLevel == level;
  });
}

}  // namespace mergefort
