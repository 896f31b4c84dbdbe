/*
 * Pairs column names with row members in a function-local static, so the list is built once and
 * the returned reference stays valid.
 */
#include "config/BuyUpLevelConfig_Item.h"

namespace mergefort {

const std::vector<RowField<BuyUpLevelConfig_Item>>& BuyUpLevelConfig_Item::Fields() {
  using R = BuyUpLevelConfig_Item;
  static const std::vector<RowField<R>> fields = {
      {"id", &R::id},
      {"LevelDifference", &R::LevelDifference},
      {"AddProbability", &R::AddProbability},
      {"Diamond", &R::Diamond},
  };
  return fields;
}

}  // namespace mergefort
