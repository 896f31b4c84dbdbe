/*
 * Lists the columns of a cannon level, pairing each column name with the member that holds it and,
 * for some texts, the format the text must follow.
 */
#include "config/MergeItem_Item.h"

namespace mergefort {

const std::vector<RowField<MergeItem_Item>>& MergeItem_Item::Fields() {
  using R = MergeItem_Item;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Entries without a format count as Text, which accepts anything; goldSecond takes "12.5"
  // or "12.5s", while deleteItemValue takes only "12.5".
  static const std::vector<RowField<R>> fields = {
      {"id", &R::id},
      {"level", &R::level},
      {"name", &R::name},
      {"attack", &R::attack},
      {"attackFrequency", &R::attackFrequency},
      {"attackSpeed", &R::attackSpeed},
      {"clickRevenue", &R::clickRevenue},
      {"giftRound", &R::giftRound, StringFormat::IntPair},
      {"treasureRound", &R::treasureRound, StringFormat::IntPair},
      {"mergetExp", &R::mergetExp, StringFormat::Decimal},
      {"unlockLevelByGold", &R::unlockLevelByGold},
      {"unlockLevelByDiamond", &R::unlockLevelByDiamond},
      {"videoGetLevel", &R::videoGetLevel},
      {"cellIconName", &R::cellIconName},
      {"shopIconName", &R::shopIconName},
      {"grayIconName", &R::grayIconName},
      {"modelPrefabName", &R::modelPrefabName},
      {"displayModelName", &R::displayModelName},
      {"deleteItemValue", &R::deleteItemValue, StringFormat::Decimal},
      {"goldSecond", &R::goldSecond, StringFormat::DecimalS},
      {"crystalValue", &R::crystalValue},
      {"descControl", &R::descControl},
      {"shareDiamond", &R::shareDiamond},
  };
  return fields;
}

}  // namespace mergefort
