// The profile's start-up, daily resets and levels.
#include <algorithm>
#include <cstdint>
#include <string>

#include "config/ConfigNumbers.h"
#include "config/GameConfig.h"
#include "config/LocalModelManager.h"
#include "core/DebugTool.h"
#include "core/ElapsedSeconds.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "player/PlayerInfo.h"
#include "player/PlayerPrefsTool.h"
#include "player/ProfileHooks.h"

namespace mergefort {

namespace {

using Keys = PlayerPrefsTool;

double ExpOf(const Player_Item& row) {
  return ParseDecimal(row.exp).value_or(0);
}

// A stored number is outside data. One the game cannot use (a stage of -2147483648, a boost of
// minus an hour, a count that the next increment would overflow) becomes the nearest one it can,
// with a warning, once, at start-up; the getters then read only usable values.
constexpr int kMaxCount = 1'000'000'000;           // far beyond play; leaves room for increments
constexpr int kMaxBoostSeconds = 365 * 24 * 3600;  // no boost is bought for longer than a year

void ClampStored(std::string_view key, int lowest, int highest) {
  if (!PlayerPrefsTool::HasKey(key))
    return;
  const int stored = PlayerPrefsTool::GetDataForInt(key);
  const int usable = std::clamp(stored, lowest, highest);
  if (usable == stored)
    return;
  engine::Engine::Get().log().Warning("stored " + std::string(key) + " " + std::to_string(stored) +
                                      " is out of range; using " + std::to_string(usable));
  PlayerPrefsTool::SaveData(key, usable);
}

// The highest level of a table's rows, or 1 when it has none.
template <class Rows, class LevelOf>
int HighestLevel(const Rows& rows, LevelOf levelOf) {
  int highest = 1;
  for (const auto& row : rows)
    highest = std::max(highest, levelOf(*row));
  return highest;
}

void ClampStoredNumbers() {
  LocalModelManager& tables = Singleton<LocalModelManager>::GetSingleton();
  // Levels count from 1; a stored 0 reads as 1 and stays as it is.
  const int playerLevels = HighestLevel(tables.GetPlayer_ItemModelInstance().GetAllElements(),
                                        [](const Player_Item& r) { return r.leveL; });
  ClampStored(Keys::PlayerInfo_Level_, 0, playerLevels);
  const auto& cannons = tables.GetMergeItem_ItemModelInstance().GetAllElements();
  const int cannonLevels =
      cannons.empty() ? kMaxCount
                      : HighestLevel(cannons, [](const MergeItem_Item& r) { return r.level; });
  ClampStored(Keys::UnLockItemMaxLevel_, 0, cannonLevels);
  ClampStored(Keys::TotalUnLockItemMaxLevel_, 0, cannonLevels);
  ClampStored(Keys::PlayerInfo_CurMapLevel_, 0, kMaxCount);
  for (std::string_view boost :
       {Keys::Player_Double_Speed_Time_, Keys::Player_Auto_Merge_Time_,
        Keys::Player_Double_Revenue_Time_, Keys::Player_Double_Damage_Time_})
    ClampStored(boost, 0, kMaxBoostSeconds);
  for (std::string_view count :
       {Keys::PlayerInfo_Diamonds_, Keys::PlayerInfo_Crystals_, Keys::PlayerInfo_DragonEgQqueue_,
        Keys::PlayerInfo_GoldenDragonEgQqueue_, Keys::PlayerInfo_TurntableCount_,
        Keys::PlayerInfo_VideoCount_, Keys::PlayerInfo_MergeCount_,
        Keys::PlayerInfo_BuyLevelUpProbability_, Keys::PlayerInfo_SignInDays_})
    ClampStored(count, 0, kMaxCount);
  // Purchase counts, by cannon level and by tech: each purchase adds one.
  for (int level = 1; !cannons.empty() && level <= cannonLevels; ++level)
    ClampStored(std::string(Keys::ShopItemData_BuyCount_Level_) + std::to_string(level), 0,
                kMaxCount);
  for (const auto& tech : tables.GetShop_TechModelInstance().GetAllElements())
    ClampStored(std::string(Keys::ShopTechData_BuyCount_Level_) + std::to_string(tech->id), 0,
                kMaxCount);
}

}  // namespace

void PlayerInfo::Init() {
  ClampStoredNumbers();
  if (!PlayerPrefsTool::HasKey(Keys::PlayerInfo_ID_)) {
    Id(engine::Engine::Get().clock().NowMs());
    Gold(static_cast<double>(GameConfig::NormalGold));
    Diamonds(GameConfig::NormalDiamond);
    Crystals(GameConfig::NormalCrystal);
  }
  if (ProfileHooks::FunctionsTable* functions = ProfileHooks::Functions()) {
    const int total = TotalUnLockMaxItemLevel();
    for (FunctionUnLock& record : *functions) {
      if (total >= record.unLockLevel)
        record.isUnLock = true;
    }
  }
  const std::string stamp = PlayerPrefsTool::DayStamp(engine::Engine::Get().clock().NowSeconds());
  InitTurntableCount(stamp);
  InitQuests(stamp);
  InitSignIn(stamp);

  listPlayerTemp =
      Singleton<LocalModelManager>::GetSingleton().GetPlayer_ItemModelInstance().GetAllElements();
  ApplyLevelRow(Level());

  const std::string quit = PlayerPrefsTool::GetDataForString(Keys::Application_Quit_Time_, "");
  if (const auto quitTime = PlayerPrefsTool::TextToInt64(quit)) {
    // A clock set back since the quit would make the time away negative, and subtracting it would
    // lengthen the boosts: time away is never less than nothing.
    DrainBoosts(std::max<int64_t>(
        ElapsedSeconds(engine::Engine::Get().clock().NowSeconds(), *quitTime), 0));
  }
}

void PlayerInfo::InitTurntableCount(const std::string& nowTimeStr) {
  if (PlayerPrefsTool::HasKey(Keys::PlayerInfo_TurntableCount_) &&
      !PlayerPrefsTool::IsLaterDay(nowTimeStr, PlayerPrefsTool::GetDataForString(
                                                   Keys::Player_Turntable_Count_Reset_Day_, "")))
    return;
  TurntableCount(GameConfig::TurntableCount);
  PlayerPrefsTool::SaveData(Keys::Player_Turntable_Count_Reset_Day_, nowTimeStr);
}

void PlayerInfo::InitQuests(const std::string& nowTimeStr) {
  if (!PlayerPrefsTool::IsLaterDay(
          nowTimeStr, PlayerPrefsTool::GetDataForString(Keys::PlayerInfo_Quests_Reset_Day_, "")))
    return;
  ProfileHooks::ResetQuests();
  PlayerPrefsTool::SaveData(Keys::PlayerInfo_Quests_Reset_Day_, nowTimeStr);
}

void PlayerInfo::InitSignIn(const std::string& nowTimeStr) {
  IsSignIn = PlayerPrefsTool::HasKey(Keys::Player_SignIn_Time_) &&
             !PlayerPrefsTool::IsLaterDay(
                 nowTimeStr, PlayerPrefsTool::GetDataForString(Keys::Player_SignIn_Time_, ""));
}

const Player_Item* PlayerInfo::GetDataByLevel(int level) const {
  const auto it = std::find_if(listPlayerTemp.begin(), listPlayerTemp.end(),
                               [level](const auto& row) { return row->leveL == level; });
  return it != listPlayerTemp.end() ? *it : nullptr;
}

void PlayerInfo::SetLevel(int level) {
  PlayerPrefsTool::SaveData(Keys::PlayerInfo_Level_, level);
  ApplyLevelRow(level);
  NowLevelExp(0);
}

void PlayerInfo::ApplyLevelRow(int level) {
  const Player_Item* row = GetDataByLevel(level);
  if (row == nullptr) {
    // Counts from a row that is not there would be made up; the ones in place stay.
    if (engine::Engine* e = engine::Engine::TryGet())
      e->log().Error("Player_Item has no row for player level " + std::to_string(level));
    return;
  }
  RunwayCount(row->cellCount);
  CellCount(row->cellCount);
  const Player_Item* previous = GetDataByLevel(level - 1);
  maxLevelExp = ExpOf(*row) - (previous != nullptr ? ExpOf(*previous) : 0);
}

void PlayerInfo::DrainBoosts(int64_t awaySeconds) {
  // No boost holds more than an int of seconds, so a longer absence drains them all the same.
  const int64_t away = std::min<int64_t>(awaySeconds, INT32_MAX);
  const auto drained = [away](int left) {
    return static_cast<int>(std::max<int64_t>(left - away, 0));
  };
  DoubleSpeedTime(drained(DoubleSpeedTime()));
  AutoMergeTime(drained(AutoMergeTime()));
  DoubleRevenueTime(drained(DoubleRevenueTime()));
  DoubleDamageTime(drained(DoubleDamageTime()));
  DebugTool::Log("boosts drained by " + std::to_string(awaySeconds) + " s away");
}

}  // namespace mergefort
