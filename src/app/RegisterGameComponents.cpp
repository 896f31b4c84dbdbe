/*
 * Fills the engine's component registry with the game's types, each under a text name. Battle,
 * board, core, effect and screen types come from their own subsystem functions, and the remaining
 * ones are registered directly here. GameSession::Boot calls this once, before it loads a scene,
 * so the names are in place when the scene's objects are created.
 */
#include "app/RegisterGameComponents.h"

#include "analytics/AnalyticsEvent.h"
#include "battle/RegisterBattleComponents.h"
#include "board/MainView.h"
#include "board/RegisterBoardComponents.h"
#include "core/RegisterCoreComponents.h"
#include "engine/Resources.h"
#include "features/boosts/BoostView.h"
#include "features/boosts/BoostsShopItem.h"
#include "features/boosts/BoostsShopView.h"
#include "features/levelup/BuyLevelUpView.h"
#include "features/levelup/LevelUpRewardItem.h"
#include "features/levelup/LevelUpView.h"
#include "features/levelup/MergeLevelUpView.h"
#include "features/menu/MenuView.h"
#include "features/offline/OffLineRewardView.h"
#include "features/quests/QuestsItem.h"
#include "features/quests/QuestsView.h"
#include "features/rewards/CoinSupplyView.h"
#include "features/rewards/FunctionUnLockView.h"
#include "features/rewards/RewardView.h"
#include "features/rewards/UnLockNewMergeView.h"
#include "features/rewards/VideoGetMergeItemView.h"
#include "features/shop/ShopBillingItem.h"
#include "features/shop/ShopMergeItem.h"
#include "features/shop/ShopView.h"
#include "features/signin/SignInItem.h"
#include "features/signin/SignInView.h"
#include "features/spin/SpinInfoItem.h"
#include "features/spin/TurntablePoint.h"
#include "features/spin/TurntableRewardItem.h"
#include "features/spin/TurntableView.h"
#include "features/tech/EvolutionView.h"
#include "features/tech/TechShopItem.h"
#include "features/tech/TechShopView.h"
#include "features/treasure/TreasureBoxView.h"
#include "game/GameManager.h"
#include "services/ads/ADManager.h"
#include "services/ads/AdMediationSDK.h"
#include "services/ads/SDKManager.h"
#include "services/effects/RegisterEffectComponents.h"
#include "services/guide/NewUserGuideView.h"
#include "services/screens/RegisterScreenComponents.h"
#include "services/sound/PlaySoundManager.h"
#include "services/tips/TipsView.h"
#include "ui/UIPanelSort.h"

namespace mergefort {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // The subsystem functions get the same registry as the lines below, so their names and the ones
  // here share one set. A type added to one of these subsystems belongs in that subsystem's
  // function.
  RegisterBattleComponents(registry);
  RegisterBoardComponents(registry);
  RegisterCoreComponents(registry);
  RegisterEffectComponents(registry);
  RegisterScreenComponents(registry);
  // One line per game component type, sorted.
  registry.Register<ADManager>("ADManager");
  // The sorting is by character code, with capitals before small letters: "ADManager" therefore
  // precedes "AdMediationSDK".
  registry.Register<AdMediationSDK>("AdMediationSDK");
  registry.Register<AnalyticsEvent>("AnalyticsEvent");
  // This type and the three Double views have no include named after them above; their
  // declarations arrive through another header.
  registry.Register<AutoMergeView>("AutoMergeView");
  // An item and its view are separate types and need a line each, as registering one does not
  // bring in the other.
  registry.Register<BoostsShopItem>("BoostsShopItem");
  registry.Register<BoostsShopView>("BoostsShopView");
  registry.Register<BuyLevelUpView>("BuyLevelUpView");
  registry.Register<CoinSupplyView>("CoinSupplyView");
  registry.Register<DoubleDamageView>("DoubleDamageView");
  registry.Register<DoubleRevenueView>("DoubleRevenueView");
  registry.Register<DoubleSpeedView>("DoubleSpeedView");
  registry.Register<EvolutionView>("EvolutionView");
  registry.Register<FunctionUnLockView>("FunctionUnLockView");
  registry.Register<GameManager>("GameManager");
  registry.Register<LevelUpRewardItem>("LevelUpRewardItem");
  registry.Register<LevelUpView>("LevelUpView");
  // MainView is declared under board/ but has its own line here, beside the call to the board's
  // function.
  registry.Register<MainView>("MainView");
  registry.Register<MenuView>("MenuView");
  registry.Register<MergeLevelUpView>("MergeLevelUpView");
  registry.Register<NewUserGuideView>("NewUserGuideView");
  registry.Register<OffLineRewardView>("OffLineRewardView");
  registry.Register<PlaySoundManager>("PlaySoundManager");
  registry.Register<QuestsItem>("QuestsItem");
  registry.Register<QuestsView>("QuestsView");
  registry.Register<RewardView>("RewardView");
  registry.Register<SDKManager>("SDKManager");
  registry.Register<ShopBillingItem>("ShopBillingItem");
  registry.Register<ShopMergeItem>("ShopMergeItem");
  registry.Register<ShopView>("ShopView");
  registry.Register<SignInItem>("SignInItem");
  registry.Register<SignInView>("SignInView");
  registry.Register<SpinInfoItem>("SpinInfoItem");
  registry.Register<TechShopItem>("TechShopItem");
  registry.Register<TechShopView>("TechShopView");
  registry.Register<TipsView>("TipsView");
  registry.Register<TreasureBoxView>("TreasureBoxView");
  registry.Register<TurntablePoint>("TurntablePoint");
  registry.Register<TurntableRewardItem>("TurntableRewardItem");
  registry.Register<TurntableView>("TurntableView");
  registry.Register<UIPanelSort>("UIPanelSort");
  // The capital L in "UnLock" is part of the class name, as in "FunctionUnLockView", and the
  // string has to keep it.
  registry.Register<UnLockNewMergeView>("UnLockNewMergeView");
  registry.Register<VideoGetMergeItemView>("VideoGetMergeItemView");
}

}  // namespace mergefort
