/*
 * Builds the game's data modules, files each under the name it reports and hands them out as their
 * concrete types. RegisterGameModules has to run first; until then the getters give null. The
 * getters search the session's singleton, while the register methods work on the object they are
 * called on.
 */
#include "modules/ModuleManager.h"

#include "core/Singleton.h"
#include "modules/BoostsShopModule.h"
#include "modules/BuyLevelUpModule.h"
#include "modules/ConfModule.h"
#include "modules/DownGiftModule.h"
#include "modules/MergeItemModule.h"
#include "modules/QuestsModule.h"
#include "modules/ShopItemModule.h"
#include "modules/SignInModule.h"
#include "modules/StageModule.h"
#include "modules/TreasureGiftModule.h"
#include "modules/TurntableModule.h"

namespace mergefort {

namespace {

// The cast inside GetDataModule needs the complete class, so the module headers are included here
// while the header only declares the names. The pointer is borrowed: the registry keeps the
// ownership, and replacing or removing a module can leave it dangling.
template <class T>
T* Registered(std::string_view name) {
  return Singleton<ModuleManager>::GetSingleton().GetDataModule<T>(name);
}

}  // namespace

void ModuleManager::RegisterGameModules() {
  RegisterDataModule(std::make_shared<MergeItemModule>());
  RegisterDataModule(std::make_shared<ShopItemModule>());
  RegisterDataModule(std::make_shared<DownGiftModule>());
  RegisterDataModule(std::make_shared<TreasureGiftModule>());
  RegisterDataModule(std::make_shared<TurntableModule>());
  RegisterDataModule(std::make_shared<BoostsShopModule>());
  // This constructor reads the player's counters and may raise OnQuestsDataChange before the
  // module is registered, so a lookup of it during that time finds none.
  RegisterDataModule(std::make_shared<QuestsModule>());
  RegisterDataModule(std::make_shared<BuyLevelUpModule>());
  RegisterDataModule(std::make_shared<ConfModule>());
  RegisterDataModule(std::make_shared<SignInModule>());
  RegisterDataModule(std::make_shared<StageModule>());
}

void ModuleManager::RegisterDataModule(std::shared_ptr<DataModule> dataModule) {
  if (dataModule == nullptr)
    return;
  // Copied out before the move: within a single call the pointer could be emptied before GetName()
  // is reached.
  const std::string name(dataModule->GetName());
  Register(name, std::move(dataModule));
}

// Goes by name, not identity: whichever module holds that name is removed, even if it is another
// object.
void ModuleManager::UnRegisterDataModule(const DataModule& dataModule) {
  UnRegister(std::string(dataModule.GetName()));
}

MergeItemModule* ModuleManager::GetMergeItemModule() {
  return Registered<MergeItemModule>(DataNames::MergeItemData);
}
ShopItemModule* ModuleManager::GetShopModule() {
  return Registered<ShopItemModule>(DataNames::Shop);
}
DownGiftModule* ModuleManager::GetDownGiftModule() {
  return Registered<DownGiftModule>(DataNames::DownGiftData);
}
TreasureGiftModule* ModuleManager::GetTreasureGiftModule() {
  return Registered<TreasureGiftModule>(DataNames::TreasureGiftData);
}
TurntableModule* ModuleManager::GetTurntableModule() {
  return Registered<TurntableModule>(DataNames::TurntableData);
}
BoostsShopModule* ModuleManager::GetBoostsShopModule() {
  return Registered<BoostsShopModule>(DataNames::BoostsShopData);
}
QuestsModule* ModuleManager::GetQuestsModule() {
  return Registered<QuestsModule>(DataNames::QuestsData);
}
BuyLevelUpModule* ModuleManager::GetBuyLevelUpModule() {
  return Registered<BuyLevelUpModule>(DataNames::BuyLevelUpData);
}
ConfModule* ModuleManager::GetConfModule() {
  return Registered<ConfModule>(DataNames::ConfData);
}
SignInModule* ModuleManager::GetSignInModule() {
  return Registered<SignInModule>(DataNames::SignInData);
}
StageModule* ModuleManager::GetStageModule() {
  return Registered<StageModule>(DataNames::StageData);
}

}  // namespace mergefort
