/*
 * Builds the sign-in row's name-to-member list on the first call and returns that same list by
 * reference afterwards.
 */
#include "config/SignIn_Item.h"

namespace mergefort {

const std::vector<RowField<SignIn_Item>>& SignIn_Item::Fields() {
  using R = SignIn_Item;
  static const std::vector<RowField<R>> fields = {
      {"id", &R::id},         {"type", &R::type},
      {"reward", &R::reward}, {"multiple_reward", &R::multiple_reward},
      {"desc", &R::desc},
  };
  return fields;
}

}  // namespace mergefort
