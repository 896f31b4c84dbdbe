/*
 * Ties reward field names to their members in a list made once; its order runs across each line,
 * then down.
 */
#include "config/Item_Award.h"

namespace mergefort {

const std::vector<RowField<Item_Award>>& Item_Award::Fields() {
  using R = Item_Award;
  static const std::vector<RowField<R>> fields = {
      {"ID", &R::ID},     {"describe", &R::describe},   {"type", &R::type},
      {"name", &R::name}, {"nameIndex", &R::nameIndex}, {"icon", &R::icon},
  };
  return fields;
}

}  // namespace mergefort
