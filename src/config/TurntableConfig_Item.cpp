/*
 * Ties each wheel sector column, texts and both spin weights alike, to its member through a static
 * list that later calls reuse.
 */
#include "config/TurntableConfig_Item.h"

namespace mergefort {

const std::vector<RowField<TurntableConfig_Item>>& TurntableConfig_Item::Fields() {
  using R = TurntableConfig_Item;
  static const std::vector<RowField<R>> fields = {
      {"id", &R::id},
      {"name", &R::name},
      {"icon", &R::icon},
      {"DiamondProbability", &R::DiamondProbability},
      {"VideoProbability", &R::VideoProbability},
      {"note", &R::note},
  };
  return fields;
}

}  // namespace mergefort
