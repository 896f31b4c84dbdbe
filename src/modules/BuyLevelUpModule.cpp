/*
 * Wraps the buy-level-up rows once, at construction, and finds one by its exact level difference;
 * a distance without a row gives null, not the nearest row.
 */
#include "modules/BuyLevelUpModule.h"

#include "config/LocalModelManager.h"
#include "core/Singleton.h"

namespace mergefort {

BuyLevelUpModule::BuyLevelUpModule()
    : list(Singleton<LocalModelManager>::GetSingleton()
               .GetBuyUpLevelConfig_ItemModelInstance()
               .GetAllElements()) {
  listData = WrapRows<BuyLevelUpData>(list);
}

BuyLevelUpData* BuyLevelUpModule::GetDataByLevelDifference(int d) const {
  return FindFirst(listData,
                   [d](const BuyLevelUpData& item) { return item.Data().LevelDifference == d; });
}

}  // namespace mergefort
