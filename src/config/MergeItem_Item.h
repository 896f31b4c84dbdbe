// One cannon level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class MergeItem_Item final : public LocalRow<MergeItem_Item> {
 public:
  static constexpr std::string_view data_file = "MergeItem_Item";
  static constexpr std::string_view type_name = "MergeItem_Item";
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return id; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t id = 0;             // row id; shop rows and bought cannons refer to it
  int32_t level = 0;          // cannon level
  std::string_view name;      // display name
  int32_t attack = 0;         // damage of one shot
  float attackFrequency = 0;  // seconds between shots
  int32_t attackSpeed = 0;    // projectile launch strength
  int32_t clickRevenue = 0;   // gold for tapping the cannon, before the tap tech
  std::string_view
      giftRound;  // "min;max" levels of free gift drops while this is the highest level
  std::string_view treasureRound;  // "min;max" levels of golden dragon egg drops
  std::string_view mergetExp;      // experience for making this level by a merge
  int32_t unlockLevelByGold = 0;  // highest level buyable with gold while this is the highest level
  int32_t unlockLevelByDiamond =
      0;                          // highest level buyable with diamonds while this is the highest
  int32_t videoGetLevel = 0;      // level offered for a video in the shop while this is the highest
  std::string_view cellIconName;  // sprite on a board cell
  std::string_view shopIconName;  // sprite in the shop and level-up dialogs
  std::string_view grayIconName;  // sprite of the locked shop entry
  std::string_view modelPrefabName;   // model under "Prefab/Item/"
  std::string_view displayModelName;  // display model under "Prefab/DisplayItem/"
  std::string_view deleteItemValue;   // gold for selling the cannon
  std::string_view goldSecond;        // gold per second; may end in "s"
  int32_t crystalValue = 0;           // crystals this cannon adds to an evolution
  std::string_view descControl;       // not read by the game
  int32_t shareDiamond = 0;           // diamonds for taking the first-unlock reward
};

constexpr auto MergeItem_Item::Fields() {
  using R = MergeItem_Item;
  return std::tuple{
      Field("id", &R::id),
      Field("level", &R::level),
      Field("name", &R::name),
      Field("attack", &R::attack),
      Field("attackFrequency", &R::attackFrequency),
      Field("attackSpeed", &R::attackSpeed),
      Field("clickRevenue", &R::clickRevenue),
      Field("giftRound", &R::giftRound, StringFormat::IntPair),
      Field("treasureRound", &R::treasureRound, StringFormat::IntPair),
      Field("mergetExp", &R::mergetExp, StringFormat::Decimal),
      Field("unlockLevelByGold", &R::unlockLevelByGold),
      Field("unlockLevelByDiamond", &R::unlockLevelByDiamond),
      Field("videoGetLevel", &R::videoGetLevel),
      Field("cellIconName", &R::cellIconName),
      Field("shopIconName", &R::shopIconName),
      Field("grayIconName", &R::grayIconName),
      Field("modelPrefabName", &R::modelPrefabName),
      Field("displayModelName", &R::displayModelName),
      Field("deleteItemValue", &R::deleteItemValue, StringFormat::Decimal),
      Field("goldSecond", &R::goldSecond, StringFormat::DecimalS),
      Field("crystalValue", &R::crystalValue),
      Field("descControl", &R::descControl),
      Field("shareDiamond", &R::shareDiamond),
  };
}

}  // namespace mergefort
