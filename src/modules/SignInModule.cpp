#include "modules/SignInModule.h"

#include "config/LocalModelManager.h"
#include "core/Singleton.h"

namespace mergefort {

SignInModule::SignInModule()
    : itemList(Singleton<LocalModelManager>::GetSingleton()
                   .GetSignIn_ItemModelInstance()
                   .GetAllElements()) {
  itemListData = WrapRows<SignInItemData>(itemList);
}

SignInItemData* SignInModule::GetItemDataByID(int id) const {
  return FindFirst(itemListData, [id](const SignInItemData& d) { return d.Data().id == id; });
}

}  // namespace mergefort
