/*
 * Wraps the settings rows at construction and compares keys from the front of the list; an unknown
 * key gives null, which the caller has to check.
 */
#include "modules/ConfModule.h"

#include "config/LocalModelManager.h"
#include "core/Singleton.h"

namespace mergefort {

ConfModule::ConfModule()
    : itemList(Singleton<LocalModelManager>::GetSingleton()
                   .GetConf_ItemModelInstance()
                   .GetAllElements()) {
  itemListData = WrapRows<ConfItemData>(itemList);
}

ConfItemData* ConfModule::GetItemDataByID(std::string_view id) const {
  return FindFirst(itemListData, [id](const ConfItemData& d) { return d.Data().key == id; });
}

}  // namespace mergefort
