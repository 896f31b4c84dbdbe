/*
 * Pairs each stage column name with the member that holds it, integers and floats alike, in a list
 * built once and shared by later callers.
 */
#include "config/Stage_Item.h"

namespace mergefort {

const std::vector<RowField<Stage_Item>>& Stage_Item::Fields() {
  using R = Stage_Item;
  static const std::vector<RowField<R>> fields = {
      {"id", &R::id},
      {"type", &R::type},
      {"cubeBaseLife", &R::cubeBaseLife},
      {"lifeRevenue", &R::lifeRevenue},
      {"cubeNumber", &R::cubeNumber},
      {"rowMiniNum", &R::rowMiniNum},
      {"rowDelayTime", &R::rowDelayTime},
      {"cubeMoveSpeed", &R::cubeMoveSpeed},
  };
  return fields;
}

}  // namespace mergefort
