/*
 * Lists the row's columns by name and member pointer; the vector is filled on first use and shared
 * by reference.
 */
#include "config/DownGiftConfig_Item.h"

namespace mergefort {

const std::vector<RowField<DownGiftConfig_Item>>& DownGiftConfig_Item::Fields() {
  using R = DownGiftConfig_Item;
  static const std::vector<RowField<R>> fields = {
      {"id", &R::id},
      {"itemID", &R::itemID},
      {"ItemLevel", &R::ItemLevel},
      {"weight", &R::weight},
  };
  return fields;
}

}  // namespace mergefort
