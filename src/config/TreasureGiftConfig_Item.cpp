/*
 * Maps the reward weights and the cell count they apply to onto row members, in a static list
 * filled on the first call.
 */
#include "config/TreasureGiftConfig_Item.h"

namespace mergefort {

const std::vector<RowField<TreasureGiftConfig_Item>>& TreasureGiftConfig_Item::Fields() {
  using R = TreasureGiftConfig_Item;
  static const std::vector<RowField<R>> fields = {
      {"id", &R::id},
      {"cellCount", &R::cellCount},
      {"boxWeight", &R::boxWeight},
      {"diamondWeight", &R::diamondWeight},
      {"buffWeight", &R::buffWeight},
  };
  return fields;
}

}  // namespace mergefort
