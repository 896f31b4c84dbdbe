/*
 * Loads the three shop tables once, at construction, and finds rows by id. Each table is kept
 * twice, as the plain rows and as the wrappers built from them, and the lookups search only the
 * wrappers.
 */
#include "modules/ShopItemModule.h"

#include <string>

#include "config/ConfigLog.h"
#include "config/ConfigNumbers.h"
#include "config/LocalModelManager.h"
#include "core/Singleton.h"

namespace mergefort {

ShopItemModule::ShopItemModule() {
  LocalModelManager& tables = Singleton<LocalModelManager>::GetSingleton();
  list = tables.GetShop_ItemModelInstance().GetAllElements();
  listConfig = tables.GetShop_ConfigModelInstance().GetAllElements();
  listTech = tables.GetShop_TechModelInstance().GetAllElements();
  // The rows must be fetched before this step, since the wrappers are built from them.
  listData = WrapRows<ShopItemData>(list);
  listConfigData = WrapRows<ShopConfigData>(listConfig);
  listTechData = WrapRows<ShopTechData>(listTech);
}

// Takes the shop row's own id, not the itemID of the cannon it sells.
ShopItemData* ShopItemModule::GetDataByID(int id) const {
  return FindFirst(listData, [id](const ShopItemData& d) { return d.Data().id == id; });
}

ShopConfigData* ShopItemModule::GetConfigDataByID(int id) const {
  return FindFirst(listConfigData, [id](const ShopConfigData& d) { return d.Data().id == id; });
}

ShopTechData* ShopItemModule::GetTechDataByID(int id) const {
  return FindFirst(listTechData, [id](const ShopTechData& d) { return d.Data().id == id; });
}

}  // namespace mergefort
