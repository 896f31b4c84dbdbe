/*
 * Builds the column list on the first call and returns the same vector afterwards; only multiple
 * carries a string format.
 */
#include "config/BoostsShop_Item.h"

namespace mergefort {

const std::vector<RowField<BoostsShop_Item>>& BoostsShop_Item::Fields() {
  using R = BoostsShop_Item;
  static const std::vector<RowField<R>> fields = {
      {"id", &R::id},
      {"name", &R::name},
      {"diamond", &R::diamond},
      {"des", &R::des},
      {"multiple", &R::multiple, StringFormat::DecimalS},
  };
  return fields;
}

}  // namespace mergefort
