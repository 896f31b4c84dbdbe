// The player's profile: currencies, level and experience, unlocked cannon levels, boost timers,
// daily counters, the stage reached and the sign-in state. Almost every property reads and writes
// the preferences store directly, so a change is stored the moment it is made and there is no
// save step; a few values live in memory and are rebuilt by Init. Setters announce changes on the
// event bus so that views refresh. Reached through Singleton<PlayerInfo>.
//
// Properties are accessor pairs: `Gold()` reads, `Gold(v)` sets (and stores and posts).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/Player_Item.h"

namespace mergefort {

class PlayerInfo {
 public:
  // Start-up: new-player values, function unlocks, the daily resets, the level's counts and the
  // boost drain for the time since the last pause or quit. Needs the data modules registered.
  void Init();
  // The daily resets, given today's day stamp (PlayerPrefsTool::DayStamp): each waits for a later
  // day than the one it last ran on (PlayerPrefsTool::IsLaterDay).
  void InitTurntableCount(const std::string& nowTimeStr);
  void InitQuests(const std::string& nowTimeStr);
  void InitSignIn(const std::string& nowTimeStr);

  // The first player level row of that level, or none.
  [[nodiscard]] const Player_Item* GetDataByLevel(int level) const;
  // Applies a level without announcing a level-up: cell and runway counts, the experience needed,
  // and the experience back to 0.
  void SetLevel(int level);

  // ---- stored ----
  [[nodiscard]] int64_t Id() const;  // the player's first start in Unix ms; 0 for none
  void Id(int64_t value);
  [[nodiscard]] int Level() const;  // 1 when absent or 0
  // Past the table's last level nothing happens; else "Player_Level" is sent, SetLevel, and
  // OnPlayerLevelUp posted.
  void Level(int value);
  [[nodiscard]] double NowLevelExp() const;  // experience within the current level
  // Stores, posts OnExpChange, and reaching MaxLevelExp raises the level by one (the surplus is
  // not carried over).
  void NowLevelExp(double value);
  [[nodiscard]] double Gold() const;
  void Gold(double value);  // OnGoldChange [old, new - old, new]
  [[nodiscard]] int Diamonds() const;
  void Diamonds(int value);  // OnDiamondsChange
  [[nodiscard]] int Crystals() const;
  void Crystals(int value);                // OnCrystalsChange
  [[nodiscard]] double ScendGold() const;  // gold per second as the main screen last computed it
  void ScendGold(double value);
  [[nodiscard]] double TotalEarnings() const;
  void TotalEarnings(double value);  // OnTotalEarningsChange
  // Highest cannon level unlocked since the last evolution; 1 when absent or 0. Raising it past
  // the all-time highest raises that first. Posts OnUnLockItemMaxLevelChange.
  [[nodiscard]] int UnLockMaxItemLevel() const;
  void UnLockMaxItemLevel(int value);
  // Highest cannon level ever unlocked; 1 when absent or 0. Opens the first function whose unlock
  // level is exactly the new value (OnFunctionUnLock) and reports the level.
  [[nodiscard]] int TotalUnLockMaxItemLevel() const;
  void TotalUnLockMaxItemLevel(int value);
  // Boost seconds left; setting a value above 0 posts OnBufferDataChange.
  [[nodiscard]] int DoubleSpeedTime() const;
  void DoubleSpeedTime(int value);
  [[nodiscard]] int AutoMergeTime() const;
  void AutoMergeTime(int value);
  [[nodiscard]] int DoubleRevenueTime() const;
  void DoubleRevenueTime(int value);
  [[nodiscard]] int DoubleDamageTime() const;
  void DoubleDamageTime(int value);
  [[nodiscard]] int DragonEggQueue() const;
  void DragonEggQueue(int value);  // the eggs waiting, never below 0
  [[nodiscard]] int GoldenDragonEggQueue() const;
  void GoldenDragonEggQueue(int value);
  [[nodiscard]] int TurntableCount() const;  // free spins left today, never below 0
  void TurntableCount(int value);
  [[nodiscard]] int VideoCount() const;  // today's videos; setting recounts the video quests
  void VideoCount(int value);
  [[nodiscard]] int MergeCount() const;  // today's merges; setting recounts the merge quests
  void MergeCount(int value);
  [[nodiscard]] int BuyLevelUpProbability() const;
  void BuyLevelUpProbability(int value);
  [[nodiscard]] int CurMapLevel() const;  // stage number; 1 when absent or 0
  void CurMapLevel(int value);            // OnStageLevelChange
  [[nodiscard]] int SignInDays() const;
  void SignInDays(int value);
  [[nodiscard]] std::string SignInTime() const;  // day stamp of the last sign-in
  void SignInTime(const std::string& value);

  // ---- in memory ----
  [[nodiscard]] double MaxLevelExp() const { return maxLevelExp; }
  void MaxLevelExp(double value) { maxLevelExp = value; }
  [[nodiscard]] int RunwayCount() const { return runwayCount; }
  void RunwayCount(int value);  // always posts OnRunwayCountChange
  [[nodiscard]] int CellCount() const { return cellCount; }
  void CellCount(int value);  // posts OnCellCountChange only when it grows
  [[nodiscard]] int FiveEarningTime() const { return fiveEarningTime; }
  void FiveEarningTime(int value);  // above 0 posts OnBufferDataChange

  bool IsSignIn = false;  // today's sign-in has been taken

  // The player level rows, in file order (loaded by Init).
  std::vector<const Player_Item*> listPlayerTemp;

 private:
  void SetBoostTime(std::string_view key, int value);
  void DrainBoosts(int64_t awaySeconds);
  void ApplyLevelRow(int level);

  double maxLevelExp = 0;
  int runwayCount = 0;
  int cellCount = 0;
  int fiveEarningTime = 0;
};

}  // namespace mergefort
