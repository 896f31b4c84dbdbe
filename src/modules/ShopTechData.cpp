/*
 * Parses an upgrade's price and parameter texts into two lists once, then uses the stored purchase
 * count as the index into both. The count is not cached here: each read asks the store again, so a
 * raised level shows in the next price and parameter read.
 */
#include "modules/ShopTechData.h"

#include <algorithm>
#include <string>

#include "config/ConfigLog.h"
#include "config/ConfigNumbers.h"
#include "core/EventDispatcher.h"
#include "player/PlayerPrefsTool.h"

namespace mergefort {

namespace {

template <class T>
T AtNearest(const std::vector<T>& list, int index) {
  // Must come before the clamp, whose upper bound would be -1 for an empty list. With 3 entries,
  // index -1 reads entry 0 and index 7 reads entry 2.
  if (list.empty())
    return T{};
  return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

void WarnMalformed(const Shop_Tech& row, std::string_view field) {
  ConfigLog().Warning("Shop_Tech id " + std::to_string(row.id) + ": " + std::string(field) +
                      " is not a list of numbers split at \"|\"; the upgrade has no levels");
}

}  // namespace

ShopTechData::ShopTechData(const Shop_Tech* row)
    : RowData(row),
      Type(static_cast<TechDataType>(data->id)),
      key_(std::string(PlayerPrefsTool::ShopTechData_BuyCount_Level_) + std::to_string(data->id)) {
  if (const auto prices = ParseIntList(data->price))
    priceLists.assign(prices->begin(), prices->end());
  else
    WarnMalformed(*data, "price");
  if (const auto params = ParseDecimalList(data->parameter)) {
    for (double p : *params)
      paramLists.push_back(static_cast<float>(p));
  } else {
    WarnMalformed(*data, "parameter");
  }
}

int ShopTechData::BuyCount() const {
  return PlayerPrefsTool::GetDataForInt(Key());
}

void ShopTechData::BuyCount(int value) {
  // Saved before the event, so that a listener reading the count gets the new one.
  PlayerPrefsTool::SaveData(Key(), value);
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnShopTechPriceChange, this);
}

void ShopTechData::RaiseLevel() {
  // With 5 prices last is 4: a count of 3 becomes 4, and 4 stays 4 but is still saved and posted.
  // Without prices last is -1, and the limit is raised to 0.
  const int last = GetPriceListsCount() - 1;
  BuyCount(std::min(BuyCount() + 1, std::max(last, 0)));
}

int ShopTechData::GetCurrentPrice() const {
  return AtNearest(priceLists, BuyCount());
}

float ShopTechData::GetCurrentParam() const {
  return AtNearest(paramLists, BuyCount());
}

}  // namespace mergefort
