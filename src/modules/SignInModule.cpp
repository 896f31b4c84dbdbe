/*
 * Wraps the sign-in rows once and finds them by row id or by place, which counts from 0 whatever
 * the ids are.
 */
#include "modules/SignInModule.h"

#include <algorithm>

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

int SignInModule::CycleLength() const {
  // 5 rows give a cycle of 5, 30 rows give 7, and an empty table gives 0.
  return std::min(kCycleDays, static_cast<int>(itemListData.size()));
}

SignInItemData* SignInModule::DayAt(int index) const {
  // A negative index must be caught before the cast to size_t, which would make it huge.
  if (index < 0 || index >= static_cast<int>(itemListData.size()))
    return nullptr;
  return itemListData[static_cast<size_t>(index)].get();
}

}  // namespace mergefort
