// The names of the game's analytics points. Each value is its own name, except Rate_Star, which
// takes the rating word ("One" ... "Five") in place of {0}. The spellings are kept as the
// analytics services know them.
#pragma once

#include <string_view>

namespace mergefort::AnalyticsPointName {

// Supplies string constants that can be handed to AnalyticsEvent::SendEvent as its eventName,
// which has the same string_view type. They are views of string literals, so they stay valid for
// the whole run and can be kept or compared without copying. The text is what gets reported, while
// the identifier matters to the C++ code alone: renaming a constant leaves the event as it was,
// but changing its text makes it a different event.
inline constexpr std::string_view After_Logo = "After_Logo";
inline constexpr std::string_view Start_Loading = "Start_Loading";
inline constexpr std::string_view After_Loading = "After_Loading";
inline constexpr std::string_view First_Stage = "First_Stage";
inline constexpr std::string_view First_Shoot = "First_Shoot";
inline constexpr std::string_view First_Move = "First_Move";
inline constexpr std::string_view First_Claim_Com = "First_Claim_Com";
inline constexpr std::string_view First_Claim_Video = "First_Claim_Video";
inline constexpr std::string_view First_Buy = "First_Buy";
inline constexpr std::string_view First_Merge = "First_Merge";
// This name, like Dragon_Level and Player_Level, has no placeholder for a number. A value that
// belongs with the event has to travel in SendEvent's eventValues, because adding it to the name
// would make a separate event for each level.
inline constexpr std::string_view Gun_Level = "Gun_Level";
inline constexpr std::string_view Btn_DoubleSpeed = "Btn_DoubleSpeed";
inline constexpr std::string_view Btn_Shop = "Btn_Shop";
inline constexpr std::string_view Get_Dragon = "Get_Dragon";
inline constexpr std::string_view Shop_Dragon = "Shop_Dragon";
inline constexpr std::string_view Dragon_Level = "Dragon_Level";
inline constexpr std::string_view Player_Level = "Player_Level";
// AD_DoubleSpeed and AD_ShopGetDragon share their endings with the Dia_ names that follow, so only
// the prefix keeps the two pairs of events apart.
inline constexpr std::string_view AD_DoubleSpeed = "AD_DoubleSpeed";
inline constexpr std::string_view AD_ShopGetDragon = "AD_ShopGetDragon";
inline constexpr std::string_view Dia_DoubleSpeed = "Dia_DoubleSpeed";
inline constexpr std::string_view Dia_ShopGetDragon = "Dia_ShopGetDragon";
inline constexpr std::string_view Guide_Show = "Guide_Show";
inline constexpr std::string_view Guide_Finish = "Guide_Finish";
inline constexpr std::string_view Box_Show = "Box_Show";
inline constexpr std::string_view Box_Tap = "Box_Tap";
inline constexpr std::string_view Box_Close = "Box_Close";
inline constexpr std::string_view Box_OpenEgg = "Box_OpenEgg";
inline constexpr std::string_view Box_OpenGold = "Box_OpenGold";
inline constexpr std::string_view AD_Offline = "AD_Offline";
inline constexpr std::string_view Diamond_Offline = "Diamond_Offline";
inline constexpr std::string_view Btn_Spin = "Btn_Spin";
inline constexpr std::string_view Btn_Menu = "Btn_Menu";
inline constexpr std::string_view AD_Spin = "AD_Spin";
inline constexpr std::string_view Dia_Spin = "Dia_Spin";
// The number and the duration are plain text inside the name. Nothing here ties them to a boost's
// real length, so changing that length elsewhere leaves the reported name as it is.
inline constexpr std::string_view Dia_Boosts1_4hours = "Dia_Boosts1_4hours";
inline constexpr std::string_view Dia_Boosts2_1day = "Dia_Boosts2_1day";
inline constexpr std::string_view Dia_Boosts3_2days = "Dia_Boosts3_2days";
inline constexpr std::string_view Mission_Complished = "Mission_Complished";
inline constexpr std::string_view Mission_GetReward = "Mission_GetReward";
// Here Show_ comes first, as in Show_Option, while Box_Show, Armory_Show and others put it last.
// The order is part of the text, so a name cannot be put together from a screen's name by one
// rule.
inline constexpr std::string_view Show_Upgrade = "Show_Upgrade";
inline constexpr std::string_view AD_Upgrade = "AD_Upgrade";
inline constexpr std::string_view Show_Option = "Show_Option";
inline constexpr std::string_view Spin_ADResult = "Spin_ADResult";
inline constexpr std::string_view Spin_DiamondResult = "Spin_DiamondResult";
inline constexpr std::string_view Sum_Reward = "Sum_Reward";
inline constexpr std::string_view Reward_Spin = "Reward_Spin";
inline constexpr std::string_view Diapay_Spin = "Diapay_Spin";
inline constexpr std::string_view Reward_DoubleSpeed = "Reward_DoubleSpeed";
// Identifier and text share this spelling. It is a separate event from Dia_DoubleSpeed, which
// differs in both prefix and ending.
inline constexpr std::string_view Diapay_DoubleSpeecd = "Diapay_DoubleSpeecd";
inline constexpr std::string_view Reward_DoubleAttack = "Reward_DoubleAttack";
inline constexpr std::string_view Diapay_DoubleAttack = "Diapay_DoubleAttack";
inline constexpr std::string_view Reward_AutoMerge = "Reward_AutoMerge";
inline constexpr std::string_view Diapay_AutoMerge = "Diapay_AutoMerge";
inline constexpr std::string_view Reward_DoubleRevenue = "Reward_DoubleRevenue";
inline constexpr std::string_view Diapay_DoubleRevenue = "Diapay_DoubleRevenue";
inline constexpr std::string_view Reward_UFO_Buff = "Reward_UFO_Buff";
inline constexpr std::string_view Diapay_UFO_Buff = "Diapay_UFO_Buff";
// Unlike the UFO_Buff and UFO_WeaponSupply names, this one has no Diapay_ partner. Reward_LevelUp
// has none either, and Diapay_Onlinegold has no Reward_ partner, so swapping the prefix does not
// always give an existing name.
inline constexpr std::string_view Reward_UFO_Diamonds = "Reward_UFO_Diamonds";
inline constexpr std::string_view Reward_UFO_WeaponSupply = "Reward_UFO_WeaponSupply";
inline constexpr std::string_view Diapay_UFO_WeaponSupply = "Diapay_UFO_WeaponSupply";
inline constexpr std::string_view Reward_ArmoryPurchase = "Reward_ArmoryPurchase";
inline constexpr std::string_view Diapay_ArmoryPurchase = "Diapay_ArmoryPurchase";
inline constexpr std::string_view Diapay_Onlinegold = "Diapay_Onlinegold";
inline constexpr std::string_view Reward_DoubleCalender = "Reward_DoubleCalender";
inline constexpr std::string_view Reward_LevelUp = "Reward_LevelUp";
inline constexpr std::string_view Cannon_Unlocked = "Cannon_Unlocked";
inline constexpr std::string_view Evolution_Started = "Evolution_Started";
inline constexpr std::string_view Cannon_Merge = "Cannon_Merge";
// Level_Pass and Level_Fail are names for SendEvent, whose events go on to the services.
// AnalyticsEvent's LevelCompleteEvent and LevelFailEvent are described there as reaching no
// service, so one route does not replace the other.
inline constexpr std::string_view Level_Pass = "Level_Pass";
inline constexpr std::string_view Level_Fail = "Level_Fail";
inline constexpr std::string_view Armory_Show = "Armory_Show";
inline constexpr std::string_view Shop_Show = "Shop_Show";
inline constexpr std::string_view Tech_Show = "Tech_Show";
inline constexpr std::string_view Automerge_Show = "Automerge_Show";
// Only the first letter is a capital here, while Reward_DoubleRevenue also has a capital R. String
// comparison tells the two forms apart, so the shared part of one name cannot be copied into the
// other.
inline constexpr std::string_view Doublerevenue_Show = "Doublerevenue_Show";
inline constexpr std::string_view Doubleattack_Show = "Doubleattack_Show";
inline constexpr std::string_view Doublespeed_Show = "Doublespeed_Show";
inline constexpr std::string_view Calender_Claim = "Calender_Claim";
inline constexpr std::string_view Upgrade_Cannondamage = "Upgrade_Cannondamage";
inline constexpr std::string_view Upgrade_Cannonprice = "Upgrade_Cannonprice";
inline constexpr std::string_view Upgrade_Cuberevenue = "Upgrade_Cuberevenue";
inline constexpr std::string_view Upgrade_Critrate = "Upgrade_Critrate";
inline constexpr std::string_view Upgrade_Critdamage = "Upgrade_Critdamage";
inline constexpr std::string_view Upgrade_Taprevenue = "Upgrade_Taprevenue";
inline constexpr std::string_view Tap_Cannon = "Tap_Cannon";
// The text is a pattern and not a finished name: with the word "Five" put in place of {0} it
// becomes "Five_Star". SendEvent takes a plain name and no rating word, so the caller has to fill
// the pattern first. A search of recorded calls for "Rate_Star" will not find these events.
inline constexpr std::string_view Rate_Star = "{0}_Star";
inline constexpr std::string_view Reward_Directpurchase = "Reward_Directpurchase";
inline constexpr std::string_view Diapay_Directpurchase = "Diapay_Directpurchase";
// The constants are independent of one another, with no list or count here to keep in step, so a
// new name needs just its own line.
inline constexpr std::string_view Boss_Challenge = "Boss_Challenge";

}  // namespace mergefort::AnalyticsPointName
