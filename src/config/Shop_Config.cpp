/*
 * Lists the columns of a store pack; rewardId is stored as text but must hold an integer such as
 * "42".
 */
#include "config/Shop_Config.h"

namespace mergefort {

const std::vector<RowField<Shop_Config>>& Shop_Config::Fields() {
  using R = Shop_Config;
  static const std::vector<RowField<R>> fields = {
      {"id", &R::id},
      {"name", &R::name},
      {"desc", &R::desc},
      {"type", &R::type},
      {"rewardId", &R::rewardId, StringFormat::Integer},
      {"icon", &R::icon},
      {"parameter", &R::parameter},
  };
  return fields;
}

}  // namespace mergefort
