/*
 * Lists the columns of a player level; exp and rewardGold are texts that must hold a decimal
 * number.
 */
#include "config/Player_Item.h"

namespace mergefort {

const std::vector<RowField<Player_Item>>& Player_Item::Fields() {
  using R = Player_Item;
  // "leveL" has to match key_field letter for letter, capital included.
  static const std::vector<RowField<R>> fields = {
      {"leveL", &R::leveL},
      {"exp", &R::exp, StringFormat::Decimal},
      {"runwayCount", &R::runwayCount},
      {"cellCount", &R::cellCount},
      {"rewardGold", &R::rewardGold, StringFormat::Decimal},
      {"rewardDiamond", &R::rewardDiamond},
  };
  return fields;
}

}  // namespace mergefort
