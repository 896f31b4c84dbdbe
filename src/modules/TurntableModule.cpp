#include "modules/TurntableModule.h"

#include "config/LocalModelManager.h"
#include "core/Singleton.h"

namespace mergefort {

TurntableModule::TurntableModule()
    : list(Singleton<LocalModelManager>::GetSingleton()
               .GetTurntableConfig_ItemModelInstance()
               .GetAllElements()) {
  listTurntableData = WrapRows<TurntableData>(list);
}

TurntableData* TurntableModule::GetDataByID(int itemId) const {
  return FindFirst(listTurntableData,
                   [itemId](const TurntableData& d) { return d.Data().id == itemId; });
}

}  // namespace mergefort
