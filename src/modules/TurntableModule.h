// The sectors of the spin wheel, in wheel order, and the weighted draw of a spin.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/TurntableConfig_Item.h"
#include "modules/DataModule.h"

namespace mergefort {

class TurntableData : public RowData<TurntableConfig_Item> {
 public:
  using RowData::RowData;
};

class TurntableModule : public DataModule {
 public:
  // The wheel has this many segments, the rows with ids 1 to kSegmentCount in wheel order; what
  // each id pays is fixed by the game (TurntableReward).
  static constexpr int kSegmentCount = 6;
  // A draw lists every id as often as its weight; weights beyond this sum are a table fault.
  static constexpr int kMaxWeightSum = 100000;

  TurntableModule();  // loads TurntableConfig_Item
  [[nodiscard]] std::string_view GetName() const override { return DataNames::TurntableData; }

  [[nodiscard]] TurntableData* GetDataByID(int itemId) const;

  // What keeps a spin of this kind (video or diamonds) from drawing, as a sentence naming the
  // table's fault: not the ids 1 to 6 once each, a negative weight, or weights that sum to 0 (or
  // past kMaxWeightSum).
  // Empty when the spin can draw.
  [[nodiscard]] std::string TableError(bool isVideo) const;
  // The list a spin of this kind draws from: every row's id as many times as its weight, in
  // table order. Only for a table without a TableError.
  [[nodiscard]] std::vector<int> WeightedIds(bool isVideo) const;

  std::vector<std::shared_ptr<TurntableData>> listTurntableData;

 private:
  std::vector<const TurntableConfig_Item*> list;
};

}  // namespace mergefort
