/*
 * Wraps the gift-drop rows at construction and looks them up by itemID or by ItemLevel. Both
 * lookups hand out the module's own object, so a Level written through one result shows in the
 * next lookup too.
 */
#include "modules/DownGiftModule.h"

#include "config/LocalModelManager.h"
#include "core/Singleton.h"

namespace mergefort {

DownGiftModule::DownGiftModule()
    : list(Singleton<LocalModelManager>::GetSingleton()
               .GetDownGiftConfig_ItemModelInstance()
               .GetAllElements()) {
  listDownGiftData = WrapRows<DownGiftData>(list);
}

DownGiftData* DownGiftModule::GetDataByID(int itemId) const {
  return FindFirst(listDownGiftData,
                   [itemId](const DownGiftData& d) { return d.Data().itemID == itemId; });
}

DownGiftData* DownGiftModule::GetDataByLevel(int level) const {
  return FindFirst(listDownGiftData,
                   [level](const DownGiftData& d) { return d.Data().ItemLevel == level; });
}

}  // namespace mergefort
