// The lazy holder of every config table: a table is loaded at its first request and then kept
// for the rest of the session, so each table file is read at most once. Reached through
// Singleton<LocalModelManager>.
#pragma once

#include <memory>

#include "config/LocalModels.h"

namespace mergefort {

// Each getter hands its own slot to Instance, so a further table needs both a getter and a slot.
// The slots are never reset, which keeps the returned references valid for as long as the manager
// keeps its models. The unique_ptr members also make the manager impossible to copy.
class LocalModelManager {
 public:
  // Callers share one mutable model. For a model built on LocalModel, loading it again through
  // this reference invalidates the row pointers that other callers hold.
  Item_TypeModel& GetItem_TypeModelInstance() { return Instance(Item_TypeModelInstance); }
  BuyUpLevelConfig_ItemModel& GetBuyUpLevelConfig_ItemModelInstance() {
    return Instance(BuyUpLevelConfig_ItemModelInstance);
  }
  Quests_ItemModel& GetQuests_ItemModelInstance() { return Instance(Quests_ItemModelInstance); }
  Shop_ItemModel& GetShop_ItemModelInstance() { return Instance(Shop_ItemModelInstance); }
  Item_AwardModel& GetItem_AwardModelInstance() { return Instance(Item_AwardModelInstance); }
  Shop_ConfigModel& GetShop_ConfigModelInstance() { return Instance(Shop_ConfigModelInstance); }
  GoldenDragonEggGiftConfig_ItemModel& GetGoldenDragonEggGiftConfig_ItemModelInstance() {
    return Instance(GoldenDragonEggGiftConfig_ItemModelInstance);
  }
  TurntableConfig_ItemModel& GetTurntableConfig_ItemModelInstance() {
    return Instance(TurntableConfig_ItemModelInstance);
  }
  DownGiftConfig_ItemModel& GetDownGiftConfig_ItemModelInstance() {
    return Instance(DownGiftConfig_ItemModelInstance);
  }
  Shop_TechModel& GetShop_TechModelInstance() { return Instance(Shop_TechModelInstance); }
  MergeItem_ItemModel& GetMergeItem_ItemModelInstance() {
    return Instance(MergeItem_ItemModelInstance);
  }
  Player_ItemModel& GetPlayer_ItemModelInstance() { return Instance(Player_ItemModelInstance); }
  TreasureGiftConfig_ItemModel& GetTreasureGiftConfig_ItemModelInstance() {
    return Instance(TreasureGiftConfig_ItemModelInstance);
  }
  BoostsShop_ItemModel& GetBoostsShop_ItemModelInstance() {
    return Instance(BoostsShop_ItemModelInstance);
  }
  Conf_ItemModel& GetConf_ItemModelInstance() { return Instance(Conf_ItemModelInstance); }
  SignIn_ItemModel& GetSignIn_ItemModelInstance() { return Instance(SignIn_ItemModelInstance); }
  Stage_ItemModel& GetStage_ItemModelInstance() { return Instance(Stage_ItemModelInstance); }

 private:
  // The model type is deduced from the slot, so a getter that passes the wrong slot fails to
  // compile instead of returning another table.
  template <class Model>
  static Model& Instance(std::unique_ptr<Model>& slot) {
    // Tests only whether the object exists, not whether its load succeeded: a model that was
    // constructed with a failed load is kept and returned as it is. If construction throws, the
    // slot stays empty and the next request tries again. Nothing here is synchronised, so requests
    // for the same table must not overlap on different threads.
    if (!slot)
      slot = std::make_unique<Model>();
    return *slot;
  }

  // Null until the matching getter is first called, so a table that is never requested costs one
  // pointer. The models are destroyed with the manager, in reverse order of these declarations.
  std::unique_ptr<Item_TypeModel> Item_TypeModelInstance;
  std::unique_ptr<BuyUpLevelConfig_ItemModel> BuyUpLevelConfig_ItemModelInstance;
  std::unique_ptr<Quests_ItemModel> Quests_ItemModelInstance;
  std::unique_ptr<Shop_ItemModel> Shop_ItemModelInstance;
  std::unique_ptr<Item_AwardModel> Item_AwardModelInstance;
  std::unique_ptr<Shop_ConfigModel> Shop_ConfigModelInstance;
  std::unique_ptr<GoldenDragonEggGiftConfig_ItemModel> GoldenDragonEggGiftConfig_ItemModelInstance;
  std::unique_ptr<TurntableConfig_ItemModel> TurntableConfig_ItemModelInstance;
  std::unique_ptr<DownGiftConfig_ItemModel> DownGiftConfig_ItemModelInstance;
  std::unique_ptr<Shop_TechModel> Shop_TechModelInstance;
  std::unique_ptr<MergeItem_ItemModel> MergeItem_ItemModelInstance;
  std::unique_ptr<Player_ItemModel> Player_ItemModelInstance;
  std::unique_ptr<TreasureGiftConfig_ItemModel> TreasureGiftConfig_ItemModelInstance;
  std::unique_ptr<BoostsShop_ItemModel> BoostsShop_ItemModelInstance;
  std::unique_ptr<Conf_ItemModel> Conf_ItemModelInstance;
  std::unique_ptr<SignIn_ItemModel> SignIn_ItemModelInstance;
  std::unique_ptr<Stage_ItemModel> Stage_ItemModelInstance;
};

}  // namespace mergefort
