#include "modules/MergeItemModule.h"

#include <optional>
#include <string>
#include <utility>

#include "config/ConfigLog.h"
#include "config/ConfigNumbers.h"
#include "config/LocalModelManager.h"
#include "core/Singleton.h"
// The boosts live in the profile, which is built on these modules; only this lookup reaches up.
#include "player/PlayerInfo.h"

namespace mergefort {

namespace {

// A malformed number reads as 0, with a warning that names the row and the field, so that one
// bad cell does not take the whole cannon level away.
template <class T>
T OrZero(std::optional<T> value, const MergeItem_Item& row, std::string_view field) {
  if (value)
    return *value;
  ConfigLog().Warning("MergeItem_Item id " + std::to_string(row.id) + ": " + std::string(field) +
                      " is not a number; read as 0");
  return T{};
}

std::pair<int, int> Round(std::string_view text, const MergeItem_Item& row,
                          std::string_view field) {
  return OrZero(ParseIntPair(text), row, field);
}

}  // namespace

MergeItemData::MergeItemData(const MergeItem_Item* row) : RowData(row) {
  goldSecond = OrZero(ParseDecimalS(data->goldSecond), *data, "goldSecond");
  mergetExp = OrZero(ParseDecimal(data->mergetExp), *data, "mergetExp");
  deleteItemValue = OrZero(ParseDecimal(data->deleteItemValue), *data, "deleteItemValue");
  giftRound_ = Round(data->giftRound, *data, "giftRound");
  treasureRound_ = Round(data->treasureRound, *data, "treasureRound");
}

double MergeItemData::GoldSecond() const {
  const PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  int m = player.DoubleSpeedTime() >= 1 ? 2 : 0;
  if (player.FiveEarningTime() >= 1)
    m = m == 2 ? 7 : 5;
  if (player.DoubleRevenueTime() >= 1)
    m += 2;
  if (player.DoubleDamageTime() >= 1)
    m += 2;
  return m > 0 ? goldSecond * m : goldSecond;
}

MergeItemModule::MergeItemModule()
    : list(Singleton<LocalModelManager>::GetSingleton()
               .GetMergeItem_ItemModelInstance()
               .GetAllElements()) {
  listData = WrapRows<MergeItemData>(list);
}

std::string_view MergeItemModule::GetName() const {
  return DataNames::MergeItemData;
}

MergeItemData* MergeItemModule::GetDataByID(int id) const {
  return FindFirst(listData, [id](const MergeItemData& d) { return d.Data().id == id; });
}

MergeItemData* MergeItemModule::GetDataByLevel(int level) const {
  return FindFirst(listData, [level](const MergeItemData& d) { return d.Data().level == level; });
}

MergeItemData* MergeItemModule::GetDataByUnLockLevel(int itemLevel) const {
  return FindFirst(listData, [itemLevel](const MergeItemData& d) {
    return d.Data().unlockLevelByGold == itemLevel;
  });
}

}  // namespace mergefort
