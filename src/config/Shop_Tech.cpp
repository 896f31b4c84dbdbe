/*
 * Binds each tech column name to its row member in one shared list; price and parameter also carry
 * a list format.
 */
#include "config/Shop_Tech.h"

namespace mergefort {

const std::vector<RowField<Shop_Tech>>& Shop_Tech::Fields() {
  using R = Shop_Tech;
  static const std::vector<RowField<R>> fields = {
      {"id", &R::id},
      {"desc", &R::desc},
      {"iconName", &R::iconName},
      {"price", &R::price, StringFormat::IntList},
      {"parameter", &R::parameter, StringFormat::DecimalList},
  };
  return fields;
}

}  // namespace mergefort
