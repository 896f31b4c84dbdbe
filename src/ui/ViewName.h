// The names views are opened by. Each equals the view's class name and the file name of its
// template under Prefab/UI/UIView/, except OptionView, whose view and template are "OptionsView".
#pragma once

#include <string_view>

namespace mergefort {

struct ViewName {
  static constexpr std::string_view MainView = "MainView";
  static constexpr std::string_view ShopView = "ShopView";
  static constexpr std::string_view TechShopView = "TechShopView";
  static constexpr std::string_view DoubleSpeedView = "DoubleSpeedView";
  static constexpr std::string_view AutoMergeView = "AutoMergeView";
  static constexpr std::string_view DoubleRevenueView = "DoubleRevenueView";
  static constexpr std::string_view DoubleDamageView = "DoubleDamageView";
  static constexpr std::string_view CoinSupplyView = "CoinSupplyView";
  static constexpr std::string_view LevelUpView = "LevelUpView";
  static constexpr std::string_view OffLineRewardView = "OffLineRewardView";
  static constexpr std::string_view UnLockNewMergeView = "UnLockNewMergeView";
  static constexpr std::string_view TipsView = "TipsView";
  static constexpr std::string_view QuitView = "QuitView";
  static constexpr std::string_view VideoGetMergeItemView = "VideoGetMergeItemView";
  static constexpr std::string_view TreasureBoxView = "TreasureBoxView";
  static constexpr std::string_view ComingSoonView = "ComingSoonView";
  static constexpr std::string_view MenuView = "MenuView";
  static constexpr std::string_view RewardView = "RewardView";
  static constexpr std::string_view FunctionUnLockView = "FunctionUnLockView";
  static constexpr std::string_view BuyLevelUpView = "BuyLevelUpView";
  static constexpr std::string_view MergeLevelUpView = "MergeLevelUpView";
  static constexpr std::string_view OptionView = "OptionsView";
  static constexpr std::string_view SignInView = "SignInView";
  static constexpr std::string_view EvolutionView = "EvolutionView";
  // The guide overlay is a scene object of its own, never opened through the view manager.
  static constexpr std::string_view NewUserGuideView = "NewUserGuideView";
};

}  // namespace mergefort
