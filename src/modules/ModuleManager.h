// The registry of data modules, by name. Every consumer asks it for the module it needs; the
// start-up sequence registers them all before the main screen opens. Reached through
// Singleton<ModuleManager>, so a new session starts with an empty registry.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/RegisterAble.h"
#include "modules/DataModule.h"

namespace mergefort {

class MergeItemModule;
class ShopItemModule;
class DownGiftModule;
class TreasureGiftModule;
class TurntableModule;
class BoostsShopModule;
class QuestsModule;
class BuyLevelUpModule;
class ConfModule;
class SignInModule;
class StageModule;

class ModuleManager : public RegisterAble<std::string, std::shared_ptr<DataModule>> {
 public:
  // Under its GetName(); a module registered later under the same name replaces the earlier one.
  void RegisterDataModule(std::shared_ptr<DataModule> dataModule);
  // The eleven modules of the game, in the order their tables load.
  void RegisterGameModules();
  void UnRegisterDataModule(const DataModule& dataModule);
  // The module under `name` as a T; none when nothing is registered there or it is no T.
  template <class T>
  [[nodiscard]] T* GetDataModule(std::string_view name) const {
    return dynamic_cast<T*>(GetByKey(std::string(name)).get());
  }

  static MergeItemModule* GetMergeItemModule();
  static ShopItemModule* GetShopModule();
  static DownGiftModule* GetDownGiftModule();
  static TreasureGiftModule* GetTreasureGiftModule();
  static TurntableModule* GetTurntableModule();
  static BoostsShopModule* GetBoostsShopModule();
  static QuestsModule* GetQuestsModule();
  static BuyLevelUpModule* GetBuyLevelUpModule();
  static ConfModule* GetConfModule();
  static SignInModule* GetSignInModule();
  static StageModule* GetStageModule();
};

}  // namespace mergefort
