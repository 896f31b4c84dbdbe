// The treasure chest's reward weights by free-cell count, and the golden egg drop weights.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "config/GoldenDragonEggGiftConfig_Item.h"
#include "config/TreasureGiftConfig_Item.h"
#include "modules/DataModule.h"

namespace mergefort {

class TreasureGiftData : public RowData<TreasureGiftConfig_Item> {
 public:
  using RowData::RowData;
};

class GoldenDragonEggGiftData : public RowData<GoldenDragonEggGiftConfig_Item> {
 public:
  using RowData::RowData;
  int Level = 0;  // the cannon level this position stands for in the draw being made
};

class TreasureGiftModule : public DataModule {
 public:
  TreasureGiftModule();  // loads TreasureGiftConfig_Item and GoldenDragonEggGiftConfig_Item
  [[nodiscard]] std::string_view GetName() const override { return DataNames::TreasureGiftData; }

  [[nodiscard]] TreasureGiftData* GetTreasureGiftDataByID(int id) const;
  [[nodiscard]] TreasureGiftData* GetTreasureGiftDataByCellCount(int cellCount) const;
  // The row for that many free cells: the one of exactly that count, else the nearest below it
  // (the first of equal counts); none when every row is for more cells.
  [[nodiscard]] TreasureGiftData* GetTreasureGiftDataForFreeCells(int cellCount) const;
  [[nodiscard]] GoldenDragonEggGiftData* GetGoldenDragonDataByID(int itemId) const;  // itemID
  [[nodiscard]] GoldenDragonEggGiftData* GetGoldenDragonDataByLevel(int level) const;

  std::vector<std::shared_ptr<TreasureGiftData>> listData;
  std::vector<std::shared_ptr<GoldenDragonEggGiftData>> listGoldenDragonData;

 private:
  std::vector<const TreasureGiftConfig_Item*> list;
  std::vector<const GoldenDragonEggGiftConfig_Item*> listGoldenDragon;
};

}  // namespace mergefort
