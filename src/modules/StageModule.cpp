/*
 * Loads the stage rows once, at construction, wraps them as StageItemData and finds a stage by its
 * row id, not by its place in the table.
 */
#include "modules/StageModule.h"

#include "config/LocalModelManager.h"
#include "core/Singleton.h"

namespace mergefort {

StageModule::StageModule()
    : itemList(Singleton<LocalModelManager>::GetSingleton()
                   .GetStage_ItemModelInstance()
                   .GetAllElements()) {
  itemListData = WrapRows<StageItemData>(itemList);
}

StageItemData* StageModule::GetItemDataByID(int id) const {
  return FindFirst(itemListData, [id](const StageItemData& d) { return d.Data().id == id; });
}

}  // namespace mergefort
