/*
 * Loads the boost shop's rows and parses each row's text multiple while wrapping it, so the text
 * is read once, at load.
 */
#include "modules/BoostsShopModule.h"

#include <string>

#include "config/ConfigLog.h"
#include "config/ConfigNumbers.h"
#include "config/LocalModelManager.h"
#include "core/Singleton.h"

namespace mergefort {

BoostsShopData::BoostsShopData(const BoostsShop_Item* row) : RowData(row) {
  if (const auto seconds = ParseDecimalS(data->multiple)) {
    Multiple = *seconds;
    return;
  }
  // Multiple keeps its initial 0 here; the pack stays in the list and can still be found by its
  // id.
  ConfigLog().Warning("BoostsShop_Item id " + std::to_string(data->id) +
                      ": multiple is not a number; read as 0");
}

BoostsShopModule::BoostsShopModule()
    : list(Singleton<LocalModelManager>::GetSingleton()
               .GetBoostsShop_ItemModelInstance()
               .GetAllElements()) {
  listData = WrapRows<BoostsShopData>(list);
}

BoostsShopData* BoostsShopModule::GetDataByID(int id) const {
  return FindFirst(listData, [id](const BoostsShopData& d) { return d.Data().id == id; });
}

}  // namespace mergefort
