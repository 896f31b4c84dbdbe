/*
 * Ties the three column names to their members in one list that all callers share.
 */
#include "config/Conf_Item.h"

namespace mergefort {

const std::vector<RowField<Conf_Item>>& Conf_Item::Fields() {
  using R = Conf_Item;
  static const std::vector<RowField<R>> fields = {
      {"key", &R::key},
      {"value", &R::value},
      {"desc", &R::desc},
  };
  return fields;
}

}  // namespace mergefort
