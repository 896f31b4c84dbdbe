// The game's typed access to the engine's preferences store, and the name of every stored key.
// The store keeps 32-bit integers, 32-bit floats and strings; bools go in as integers 1 / 0, and
// doubles narrowed to floats. Amounts too large or too exact for a float (gold, earnings,
// experience, timestamps) are kept as text by their owners: doubles as DoubleToText writes them,
// 64-bit integers as plain decimals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mergefort {

class PlayerPrefsTool {
 public:
  // The profile; PlayerInfo says what each one holds.
  static constexpr std::string_view PlayerInfo_ID_ = "PlayerInfo_ID_";
  static constexpr std::string_view PlayerInfo_Level_ = "PlayerInfo_Level_";
  static constexpr std::string_view PlayerInfo_NowLevelExp_ = "PlayerInfo_NowLevelExp_";
  static constexpr std::string_view PlayerInfo_Gold_ = "PlayerInfo_Gold_";
  static constexpr std::string_view PlayerInfo_Diamonds_ = "PlayerInfo_Diamonds_";
  static constexpr std::string_view PlayerInfo_Crystals_ = "PlayerInfo_Crystals_";
  static constexpr std::string_view PlayerInfo_ScendGold_ = "PlayerInfo_ScendGold_";
  static constexpr std::string_view PlayerInfo_TotalEarnings_ = "PlayerInfo_TotalEarnings_";
  static constexpr std::string_view UnLockItemMaxLevel_ = "UnLockItemMaxLevel_";
  static constexpr std::string_view TotalUnLockItemMaxLevel_ = "TotalUnLockItemMaxLevel_";
  static constexpr std::string_view Player_Double_Speed_Time_ = "Player_Double_Speed_Time_";
  static constexpr std::string_view Player_Auto_Merge_Time_ = "Player_Auto_Merge_Time_";
  static constexpr std::string_view Player_Double_Revenue_Time_ = "Player_Double_Revenue_Time_";
  static constexpr std::string_view Player_Double_Damage_Time_ = "Player_Double_Damage_Time_";
  static constexpr std::string_view PlayerInfo_DragonEgQqueue_ = "PlayerInfo_DragonEgQqueue_";
  static constexpr std::string_view PlayerInfo_GoldenDragonEgQqueue_ =
      "PlayerInfo_GoldenDragonEgQqueue_";
  static constexpr std::string_view PlayerInfo_TurntableCount_ = "PlayerInfo_TurntableCount_";
  static constexpr std::string_view Player_Turntable_Count_Reset_Day_ =
      "Player_Turntable_Count_Reset_Day_";
  static constexpr std::string_view PlayerInfo_VideoCount_ = "PlayerInfo_VideoCount_";
  static constexpr std::string_view PlayerInfo_MergeCount_ = "PlayerInfo_MergeCount_";
  static constexpr std::string_view PlayerInfo_Quests_Reset_Day_ = "PlayerInfo_Quests_Reset_Day_";
  static constexpr std::string_view PlayerInfo_BuyLevelUpProbability_ =
      "PlayerInfo_BuyLevelUpProbability_";
  static constexpr std::string_view PlayerInfo_CurMapLevel_ = "PlayerInfo_CurMapLevel_";
  static constexpr std::string_view PlayerInfo_SignInDays_ = "PlayerInfo_SignInDays_";
  static constexpr std::string_view Player_SignIn_Time_ = "Player_SignIn_Time_";
  // The bootstrap: last pause or quit (Unix seconds), and the version last run with its day.
  static constexpr std::string_view Application_Quit_Time_ = "Application_Quit_Time_";
  static constexpr std::string_view NowGameVersion_ = "NowGameVersion_";
  static constexpr std::string_view NowGameVersionTime_ = "NowGameVersionTime_";
  // The board string.
  static constexpr std::string_view Player_Cell_Info_ = "Player_Cell_Info_";
  // Prefixes: + the cannon level / the tech id.
  static constexpr std::string_view ShopItemData_BuyCount_Level_ = "ShopItemData_BuyCount_Level_";
  static constexpr std::string_view ShopTechData_BuyCount_Level_ = "ShopTechData_BuyCount_Level_";
  static constexpr std::string_view TechShop_Evolution_Time_ = "TechShop_Evolution_Time_";
  // The spin wheel, the quests and the guide.
  static constexpr std::string_view PlayerInfo_IsFirst_Turntable = "PlayerInfo_IsFirst_Turntable";
  static constexpr std::string_view Player_Turntable_RewardID_ = "Player_Turntable_RewardID_";
  static constexpr std::string_view PlayerInfo_QuestsCompleteID_ = "PlayerInfo_QuestsCompleteID_";
  // Prefix: + "Id_" + the quest id + "_IsReceive".
  static constexpr std::string_view PlayerInfo_Quests_Item_ = "PlayerInfo_Quests_Item_";
  // Prefix: + the guide step id.
  static constexpr std::string_view UserGuide_ID_ = "UserGuide_ID_";
  [[nodiscard]] static std::string UserGuideKey(int id);  // 1 once the step has been played
  [[nodiscard]] static bool IsGuidePlayed(int id);
  // Rewards owed while a dialog holds them (PendingRewards).
  static constexpr std::string_view PendingReward_OffLineGold_ = "PendingReward_OffLineGold_";
  static constexpr std::string_view PendingReward_BoughtCannon_ = "PendingReward_BoughtCannon_";
  // The options.
  static constexpr std::string_view Option_Sound_ = "Option_Sound_";
  static constexpr std::string_view Option_Music_ = "Option_Music_";
  static constexpr std::string_view Option_Vibration_ = "Option_Vibration_";

  static void SaveData(std::string_view key, std::string_view value);
  static void SaveData(std::string_view key, const char* value) {
    SaveData(key, std::string_view(value));
  }
  static void SaveData(std::string_view key, int value);
  static void SaveData(std::string_view key, float value);
  static void SaveData(std::string_view key, bool value);    // 1 / 0
  static void SaveData(std::string_view key, double value);  // narrowed to a float

  [[nodiscard]] static std::string GetDataForString(std::string_view key,
                                                    std::string_view defaultValue);
  [[nodiscard]] static int GetDataForInt(std::string_view key);      // 0 when absent
  [[nodiscard]] static float GetDataForFloat(std::string_view key);  // 0 when absent
  // When stored: true exactly for 1. When absent: the default.
  [[nodiscard]] static bool GetDataForBool(std::string_view key, bool defultValue);
  [[nodiscard]] static double GetDataForDouble(std::string_view key);  // the float, widened
  [[nodiscard]] static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);

  // Up to 15 significant digits, "." as the separator whatever the locale, exponent form for
  // large and tiny values ("1.5E+20", "1E-05").
  [[nodiscard]] static std::string DoubleToText(double value);
  // The whole text as a decimal number; none otherwise.
  [[nodiscard]] static std::optional<double> TextToDouble(std::string_view text);
  [[nodiscard]] static std::optional<int64_t> TextToInt64(std::string_view text);

  // "y:2024_m:3_d:2": the UTC date of a Unix time, without leading zeros. Two stamps are the same
  // day exactly when the texts are equal.
  [[nodiscard]] static std::string DayStamp(int64_t unixSeconds);
  // Whether `today` is a later day than the stored `stamp` (or the stamp names no day): what a
  // daily reset waits for. A clock set back to an earlier day is not a new day, so nothing daily
  // is handed out twice for it.
  [[nodiscard]] static bool IsLaterDay(std::string_view today, std::string_view stamp);
};

}  // namespace mergefort
