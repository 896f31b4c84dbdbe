/*
 * Lists the columns of a shop row; firstPrice is decimal text, while diamondBuy is a plain
 * integer.
 */
#include "config/Shop_Item.h"

namespace mergefort {

const std::vector<RowField<Shop_Item>>& Shop_Item::Fields() {
  using R = Shop_Item;
  static const std::vector<RowField<R>> fields = {
      {"id", &R::id},
      {"itemID", &R::itemID},
      {"firstPrice", &R::firstPrice, StringFormat::Decimal},
      {"diamondBuy", &R::diamondBuy},
  };
  return fields;
}

}  // namespace mergefort
