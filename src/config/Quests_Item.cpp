/*
 * Lists the columns of a daily quest, built once and then shared by reference.
 */
#include "config/Quests_Item.h"

namespace mergefort {

const std::vector<RowField<Quests_Item>>& Quests_Item::Fields() {
  using R = Quests_Item;
  // reward must be an integer and a decimal, as in "2;500".
  static const std::vector<RowField<R>> fields = {
      {"id", &R::id},
      {"des", &R::des},
      {"type", &R::type},
      {"count", &R::count},
      {"reward", &R::reward, StringFormat::IntDecimalPair},
      {"note", &R::note},
  };
  return fields;
}

}  // namespace mergefort
