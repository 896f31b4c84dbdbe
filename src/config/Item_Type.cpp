/*
 * Maps an item kind's field names to its members through a function-local list that lives until
 * the program exits.
 */
#include "config/Item_Type.h"

namespace mergefort {

const std::vector<RowField<Item_Type>>& Item_Type::Fields() {
  using R = Item_Type;
  static const std::vector<RowField<R>> fields = {
      {"ID", &R::ID},
      {"describe", &R::describe},
      {"AwardType", &R::AwardType},
      {"descIndex", &R::descIndex},
  };
  return fields;
}

}  // namespace mergefort
