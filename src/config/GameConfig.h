// Game-wide constants: names that scene objects and resources carry, resource folders, sprite
// names, the tip texts, effect names, timer lengths, prices, starting values and unlock levels;
// two tables; and the run-time settings, which go back to their defaults when a session ends.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/SessionState.h"

namespace mergefort {

class GameConfig {
 public:
  // Tags of scene objects
  static constexpr std::string_view CellItemTag = "CellItem";
  static constexpr std::string_view MergeItemTag = "MergeItem";
  static constexpr std::string_view RunwayEnter = "RunwayEnter";
  static constexpr std::string_view DeleteMergeItem = "DeleteMergeItem";
  static constexpr std::string_view GoldTweenEnd = "GoldTweenEnd";

  // Capacities
  static constexpr int CellMaxCount = 15;

  // Resource folders
  static constexpr std::string_view ResourcesPath_Enemy = "Prefab/Enemy/";
  static constexpr std::string_view ResourcesPath_Boss = "Prefab/Boss/";
  static constexpr std::string_view ResourcesPath_Ball = "Prefab/Bullet/";
  static constexpr std::string_view ResourcesPath_Effect = "Prefab/Effect/";
  static constexpr std::string_view ResourcesPath_UIView = "Prefab/UI/UIView/";
  static constexpr std::string_view ResourcesPath_UIItem = "Prefab/UI/UIItem/";
  static constexpr std::string_view ResourcesPath_MergeItemModel = "Prefab/Item/";
  static constexpr std::string_view ResourcesPath_DisplayItemModel = "Prefab/DisplayItem/";
  static constexpr std::string_view ResourcesPath_Cell = "Prefab/Cell/";
  static constexpr std::string_view ResourcesPath_MapModel = "Prefab/Map/";
  static constexpr std::string_view ResourcesPath_Music = "Music/";

  // Sprite names
  static constexpr std::string_view GoldIconName = "ui_common_gold";
  static constexpr std::string_view DiamondsIconName = "ui_common_diamond";
  static constexpr std::string_view CrystalsIconName = "ui_common_crystal";
  static constexpr std::string_view CellIconName = "ui_icon_tray";
  static constexpr std::string_view VideoIconName = "ui_common_video";
  static constexpr std::string_view LockIconName = "ui_common_lock";

  // Tip messages
  static constexpr std::string_view Tip_NoMoreViedo = "No more video, try later please";
  static constexpr std::string_view Tip_MaxLevel = "Now is the largest rating";
  static constexpr std::string_view Tip_NoCell = "Need More Areas";
  static constexpr std::string_view Tip_PurchaseSuccess = "Purchase Success";
  static constexpr std::string_view Tip_NoEnougthCoins = "No more coins.";
  static constexpr std::string_view Tip_NoEnougthDiamonds = "No more diamonds.";
  static constexpr std::string_view Tip_NoEnougthCrystals = "No more crystals.";
  static constexpr std::string_view Tip_UnlockedFunctionNoDevelop = "Unlock coming soon.";
  static constexpr std::string_view Tip_UnlockedFunction = "Locked!";
  static constexpr std::string_view Tip_TechUnlocked = "Cannon7 Unlock!";
  static constexpr std::string_view Tip_MaxTimes = "Max Times.";
  // A gold supply or pack sized by a runway that earns nothing would sell nothing.
  static constexpr std::string_view Tip_NoRunwayGold = "Put cannons on the runway first.";
  // {0} is the cannon level.
  static constexpr std::string_view Des_CoinSupply =
      "Dont have enough coin for Cannon {0}.Here is coin supply for you!";
  static constexpr std::string_view FunctionUnlockText_Spin = "SPIN UNLOCK!";
  static constexpr std::string_view FunctionUnlockText_Boosts = "BOOSTS UNLOCK!";
  static constexpr std::string_view FunctionUnlockText_Quests = "QUESTS UNLOCK!";

  // Effect names (pooled effects)
  static constexpr std::string_view Effect_GoldRain = "Effect_GoldRain";
  static constexpr std::string_view Effect_GoldShan = "Effect_GoldShan";
  static constexpr std::string_view Effect_NewItem = "EffectNewItem";
  static constexpr std::string_view Effect_NewItem_Merge = "EffectNewItemMerge";
  static constexpr std::string_view Effect_Bullet_HitVfx = "bulletHitVfx";
  static constexpr std::string_view Effect_Sell = "Effect_Sell";

  // Timers and durations, in seconds unless stated
  static constexpr int CreateItemMinTime = 30;  // inclusive
  static constexpr int CreateItemMaxTime = 40;  // exclusive
  static constexpr int DoubleTime = 300;
  static constexpr int AutoMergeTime = 300;
  static constexpr int DoubleRevenueTime = 300;
  static constexpr int DoubleDamageTime = 300;
  // Caps of a boost's remaining time, in boost lengths.
  static constexpr int MaxDoubleTimeMultiple = 12;
  static constexpr int MaxAutoMergeTimeMultiple = 12;
  static constexpr int MaxDoubleRevenueTimeMultiple = 12;
  static constexpr int MaxDoubleDamageTimeMultiple = 12;
  static constexpr int FiveEarningTime = 60;
  static constexpr int VideoRewardCD = 180;
  static constexpr int TreasureRewardCD = 90;
  static constexpr int TreasureRewardStartCD = 10;
  static constexpr int OffLineRewardTime = 600;   // from here on the offline reward has a dialog
  static constexpr int MaxOffLineRewardTime = 6;  // hours

  // Prices in diamonds
  static constexpr int DoubleSpeedDiamonds = 10;
  static constexpr int AutoMergeDiamonds = 10;
  static constexpr int DoubleRevenueDiamonds = 10;
  static constexpr int DoubleDamageDiamonds = 10;
  static constexpr int TreasureRewardDiamond = 10;
  static constexpr int CoinSupplyDiamonds = 10;
  static constexpr int OffLineRewardDiamond = 5;
  static constexpr int TurntableRewardDiamond = 10;
  static constexpr int BuyLevelUpDiamond = 10;

  // Starting values and counts
  static constexpr int64_t NormalGold = 100;
  static constexpr int NormalDiamond = 0;
  static constexpr int NormalCrystal = 0;
  static constexpr int TurntableCount = 5;  // free spins a day

  // Unlock levels
  static constexpr int GetVideoMaxItemLevel = 7;
  static constexpr int GetTreasureRewardMaxItemLevel = 4;
  static constexpr int GetMergeLevelUpLevel = 5;
  static constexpr int GetSignInLevel = 7;
  static constexpr int GetTechShopUnlockLevel = 7;
  static constexpr int BuyLevelUpOpenLevel = 2;

  // Offline hour (1 to 6) -> share of the gold per second paid for each second of that hour.
  static const std::map<int, float> OffLineRewardTable;
  // The spin wheel's light colours, in order.
  static const std::vector<engine::Color> TurntableColorList;
  static constexpr int EnvolutionTimes = 28800;  // evolution cool-down, seconds

  // The app's version string as the platform reports it; empty without an engine.
  static std::string AppVersion();

  // Run-time settings
  static inline engine::SessionState<bool> IsVibration{true};
  // A dialog is open: the board ignores touches on cannons.
  static inline engine::SessionState<bool> IsOpenView{false};
};

}  // namespace mergefort
