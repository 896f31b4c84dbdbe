/*
 * Pairs each listed field name with the member that holds it, in one list built at the first call
 * and shared afterwards.
 */
#include "config/GoldenDragonEggGiftConfig_Item.h"

namespace mergefort {

const std::vector<RowField<GoldenDragonEggGiftConfig_Item>>&
GoldenDragonEggGiftConfig_Item::Fields() {
  using R = GoldenDragonEggGiftConfig_Item;
  static const std::vector<RowField<R>> fields = {
      {"id", &R::id},
      {"itemID", &R::itemID},
      {"ItemLevel", &R::ItemLevel},
      {"weight", &R::weight},
  };
  return fields;
}

}  // namespace mergefort
