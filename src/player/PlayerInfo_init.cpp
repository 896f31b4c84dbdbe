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

}  // namespace

void PlayerInfo::Init() {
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
      PlayerPrefsTool::GetDataForString(Keys::Player_Turntable_Count_Reset_Day_, "") == nowTimeStr)
    return;
  TurntableCount(GameConfig::TurntableCount);
  PlayerPrefsTool::SaveData(Keys::Player_Turntable_Count_Reset_Day_, nowTimeStr);
}

void PlayerInfo::InitQuests(const std::string& nowTimeStr) {
  if (PlayerPrefsTool::GetDataForString(Keys::PlayerInfo_Quests_Reset_Day_, "") == nowTimeStr)
    return;
  ProfileHooks::ResetQuests();
  PlayerPrefsTool::SaveData(Keys::PlayerInfo_Quests_Reset_Day_, nowTimeStr);
}

void PlayerInfo::InitSignIn(const std::string& nowTimeStr) {
  IsSignIn = PlayerPrefsTool::HasKey(Keys::Player_SignIn_Time_) &&
             PlayerPrefsTool::GetDataForString(Keys::Player_SignIn_Time_, "") == nowTimeStr;
}

const Player_Item* PlayerInfo::GetDataByLevel(int level) const {
  const auto it = std::find_if(listPlayerTemp.begin(), listPlayerTemp.end(),
                               [level](const auto& row) { return row->leveL == level; });
  return it != listPlayerTemp.end() ? it->get() : nullptr;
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
