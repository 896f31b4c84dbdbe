// The profile's properties: each reads the store, and each setter stores at once and posts its
// event. Stored text that does not parse reads as 0 (the level and unlocked levels as 1).
#include <algorithm>
#include <string>

#include "analytics/AnalyticsEvent.h"
#include "core/EventDispatcher.h"
#include "player/PlayerInfo.h"
#include "player/PlayerPrefsTool.h"
#include "player/ProfileHooks.h"

namespace mergefort {

namespace {

using Keys = PlayerPrefsTool;

void Post(EventNameList name, const EventData& payload = {}) {
  EventDispatcher::Instance().InvokeTrigger(name, payload);
}

double ReadTextDouble(std::string_view key) {
  return PlayerPrefsTool::TextToDouble(PlayerPrefsTool::GetDataForString(key, "")).value_or(0);
}

// Doubles are kept as text, and ReadTextDouble is the reader for it, so the two must keep using
// matching conversions.
void StoreTextDouble(std::string_view key, double value) {
  PlayerPrefsTool::SaveData(key, PlayerPrefsTool::DoubleToText(value));
}

// Levels count from 1; a stored 0 is a level nobody has.
int ReadLevel(std::string_view key) {
  const int value = PlayerPrefsTool::GetDataForInt(key);
  // Only an exact 0 is mapped. A negative number would pass through, which is why Init first
  // clamps the level keys read here to 0 or more.
  return value == 0 ? 1 : value;
}

}  // namespace

int64_t PlayerInfo::Id() const {
  return PlayerPrefsTool::TextToInt64(PlayerPrefsTool::GetDataForString(Keys::PlayerInfo_ID_, ""))
      .value_or(0);
}

void PlayerInfo::Id(int64_t value) {
  // Kept as text because Unix milliseconds, such as 1700000000000, do not fit the 32-bit int that
  // the counters are stored as.
  PlayerPrefsTool::SaveData(Keys::PlayerInfo_ID_, std::to_string(value));
}

int PlayerInfo::Level() const {
  return ReadLevel(Keys::PlayerInfo_Level_);
}

void PlayerInfo::Level(int value) {
  // Only the last row is looked at, so the rows must be in ascending level order. With a last
  // level of 50, Level(51) changes nothing and Level(50) goes through; before Init has loaded the
  // rows, every call stops here. A value below the current level is not refused.
  if (listPlayerTemp.empty() || listPlayerTemp.back()->leveL < value)
    return;
  AnalyticsEvent::SendEventByID("Player_Level", std::to_string(value));
  // Stores the level, applies its row and sets the experience to 0 before the level-up is posted,
  // so listeners of OnPlayerLevelUp read the new level's numbers.
  SetLevel(value);
  Post(EventNameList::OnPlayerLevelUp, value);
}

double PlayerInfo::NowLevelExp() const {
  return ReadTextDouble(Keys::PlayerInfo_NowLevelExp_);
}

void PlayerInfo::NowLevelExp(double value) {
  StoreTextDouble(Keys::PlayerInfo_NowLevelExp_, value);
  Post(EventNameList::OnExpChange, value);
  // With maxLevelExp 100, a value of 130 is stored and posted, then Level raises the level and
  // SetLevel calls back into this setter with 0, which posts OnExpChange again. At the table's
  // last level the raise is refused, so the experience stays and goes on growing past maxLevelExp.
  if (value >= maxLevelExp)
    Level(Level() + 1);
}

double PlayerInfo::Gold() const {
  return ReadTextDouble(Keys::PlayerInfo_Gold_);
}

void PlayerInfo::Gold(double value) {
  // Read before the store is overwritten, or the change would come out as 0. Going from 100 to 70
  // posts [100, -30, 70].
  const double old = Gold();
  StoreTextDouble(Keys::PlayerInfo_Gold_, value);
  Post(EventNameList::OnGoldChange, EventData::Array(old, value - old, value));
}

int PlayerInfo::Diamonds() const {
  return PlayerPrefsTool::GetDataForInt(Keys::PlayerInfo_Diamonds_);
}

void PlayerInfo::Diamonds(int value) {
  PlayerPrefsTool::SaveData(Keys::PlayerInfo_Diamonds_, value);
  Post(EventNameList::OnDiamondsChange, value);
}

int PlayerInfo::Crystals() const {
  return PlayerPrefsTool::GetDataForInt(Keys::PlayerInfo_Crystals_);
}

void PlayerInfo::Crystals(int value) {
  PlayerPrefsTool::SaveData(Keys::PlayerInfo_Crystals_, value);
  Post(EventNameList::OnCrystalsChange, value);
}

double PlayerInfo::ScendGold() const {
  return ReadTextDouble(Keys::PlayerInfo_ScendGold_);
}

void PlayerInfo::ScendGold(double value) {
  // No event goes with this one, so a view has to read the value itself.
  StoreTextDouble(Keys::PlayerInfo_ScendGold_, value);
}

double PlayerInfo::TotalEarnings() const {
  return ReadTextDouble(Keys::PlayerInfo_TotalEarnings_);
}

void PlayerInfo::TotalEarnings(double value) {
  StoreTextDouble(Keys::PlayerInfo_TotalEarnings_, value);
  Post(EventNameList::OnTotalEarningsChange, value);
}

int PlayerInfo::UnLockMaxItemLevel() const {
  return ReadLevel(Keys::UnLockItemMaxLevel_);
}

void PlayerInfo::UnLockMaxItemLevel(int value) {
  // This test keeps a lower value from touching the all-time record: with a record of 12, setting
  // 5 stores 5 here and neither opens a function nor reports a level again. A new record is stored
  // before the event below, so its listeners see both values raised.
  if (TotalUnLockMaxItemLevel() < value)
    TotalUnLockMaxItemLevel(value);
  PlayerPrefsTool::SaveData(Keys::UnLockItemMaxLevel_, value);
  Post(EventNameList::OnUnLockItemMaxLevelChange, value);
}

int PlayerInfo::TotalUnLockMaxItemLevel() const {
  return ReadLevel(Keys::TotalUnLockItemMaxLevel_);
}

// Does not compare with the stored record; UnLockMaxItemLevel does that, and a direct call reports
// and stores whatever it is given.
void PlayerInfo::TotalUnLockMaxItemLevel(int value) {
  // Without a table the level is still reported and stored, and Init later opens what it covers.
  if (ProfileHooks::FunctionsTable* functions = ProfileHooks::Functions()) {
    for (FunctionUnLock& record : *functions) {
      // An exact match, so a jump from 4 to 7 passes over a function of level 5 until the next
      // Init, which opens every record at or below the stored total and posts no event.
      if (record.unLockLevel != value)
        continue;
      record.isUnLock = true;
      // Posted before the total is stored below, so a listener should take the function from the
      // payload and not rely on TotalUnLockMaxItemLevel().
      Post(EventNameList::OnFunctionUnLock, record.function);
      break;
    }
  }
  AnalyticsEvent::SendEvent("Cannon" + std::to_string(value) + "_Unlocked");
  AnalyticsEvent::SendEventByID("Gun_Level", std::to_string(value));
  PlayerPrefsTool::SaveData(Keys::TotalUnLockItemMaxLevel_, value);
}

void PlayerInfo::SetBoostTime(std::string_view key, int value) {
  PlayerPrefsTool::SaveData(key, value);
  // A boost that runs out is stored silently: with 30 seconds left and 50 away, DrainBoosts stores
  // 0 and nothing is posted.
  if (value > 0)
    Post(EventNameList::OnBufferDataChange);
}

int PlayerInfo::DoubleSpeedTime() const {
  return PlayerPrefsTool::GetDataForInt(Keys::Player_Double_Speed_Time_);
}
void PlayerInfo::DoubleSpeedTime(int value) {
  SetBoostTime(Keys::Player_Double_Speed_Time_, value);
}
int PlayerInfo::AutoMergeTime() const {
  return PlayerPrefsTool::GetDataForInt(Keys::Player_Auto_Merge_Time_);
}
void PlayerInfo::AutoMergeTime(int value) {
  SetBoostTime(Keys::Player_Auto_Merge_Time_, value);
}
int PlayerInfo::DoubleRevenueTime() const {
  return PlayerPrefsTool::GetDataForInt(Keys::Player_Double_Revenue_Time_);
}
void PlayerInfo::DoubleRevenueTime(int value) {
  SetBoostTime(Keys::Player_Double_Revenue_Time_, value);
}
int PlayerInfo::DoubleDamageTime() const {
  return PlayerPrefsTool::GetDataForInt(Keys::Player_Double_Damage_Time_);
}
void PlayerInfo::DoubleDamageTime(int value) {
  SetBoostTime(Keys::Player_Double_Damage_Time_, value);
}

int PlayerInfo::DragonEggQueue() const {
  return PlayerPrefsTool::GetDataForInt(Keys::PlayerInfo_DragonEgQqueue_);
}
void PlayerInfo::DragonEggQueue(int value) {
  // Every overflowed cannon waits as one egg; a count kept at 1 lost the second.
  PlayerPrefsTool::SaveData(Keys::PlayerInfo_DragonEgQqueue_, std::max(value, 0));
}
int PlayerInfo::GoldenDragonEggQueue() const {
  return PlayerPrefsTool::GetDataForInt(Keys::PlayerInfo_GoldenDragonEgQqueue_);
}
void PlayerInfo::GoldenDragonEggQueue(int value) {
  PlayerPrefsTool::SaveData(Keys::PlayerInfo_GoldenDragonEgQqueue_, value);
}

int PlayerInfo::TurntableCount() const {
  // Clamped on reading as well as on writing, since a stored number need not have come from the
  // setter.
  return std::max(PlayerPrefsTool::GetDataForInt(Keys::PlayerInfo_TurntableCount_), 0);
}
void PlayerInfo::TurntableCount(int value) {
  PlayerPrefsTool::SaveData(Keys::PlayerInfo_TurntableCount_, std::max(value, 0));
}

int PlayerInfo::VideoCount() const {
  return PlayerPrefsTool::GetDataForInt(Keys::PlayerInfo_VideoCount_);
}
void PlayerInfo::VideoCount(int value) {
  PlayerPrefsTool::SaveData(Keys::PlayerInfo_VideoCount_, value);
  // The hook is given the quest type and not the count, so the new count has to be in the store
  // before this call.
  ProfileHooks::QuestsCounterChanged(QuestsType::Video);
}
int PlayerInfo::MergeCount() const {
  return PlayerPrefsTool::GetDataForInt(Keys::PlayerInfo_MergeCount_);
}
void PlayerInfo::MergeCount(int value) {
  PlayerPrefsTool::SaveData(Keys::PlayerInfo_MergeCount_, value);
  ProfileHooks::QuestsCounterChanged(QuestsType::Merge);
}

int PlayerInfo::BuyLevelUpProbability() const {
  return PlayerPrefsTool::GetDataForInt(Keys::PlayerInfo_BuyLevelUpProbability_);
}
void PlayerInfo::BuyLevelUpProbability(int value) {
  PlayerPrefsTool::SaveData(Keys::PlayerInfo_BuyLevelUpProbability_, value);
}

int PlayerInfo::CurMapLevel() const {
  return ReadLevel(Keys::PlayerInfo_CurMapLevel_);
}
void PlayerInfo::CurMapLevel(int value) {
  PlayerPrefsTool::SaveData(Keys::PlayerInfo_CurMapLevel_, value);
  Post(EventNameList::OnStageLevelChange, value);
}

int PlayerInfo::SignInDays() const {
  return PlayerPrefsTool::GetDataForInt(Keys::PlayerInfo_SignInDays_);
}
void PlayerInfo::SignInDays(int value) {
  PlayerPrefsTool::SaveData(Keys::PlayerInfo_SignInDays_, value);
}

std::string PlayerInfo::SignInTime() const {
  return PlayerPrefsTool::GetDataForString(Keys::Player_SignIn_Time_, "");
}
void PlayerInfo::SignInTime(const std::string& value) {
  // Leaves IsSignIn alone; InitSignIn is what derives that flag from this stamp.
  PlayerPrefsTool::SaveData(Keys::Player_SignIn_Time_, std::string_view(value));
}

void PlayerInfo::RunwayCount(int value) {
  runwayCount = value;
  Post(EventNameList::OnRunwayCountChange, value);
}

void PlayerInfo::CellCount(int value) {
  // Posted while the field still holds the old count: going from 10 to 12, a listener called at
  // once gets 12 as payload and 10 from CellCount(). The first count after construction grows from
  // 0 and so is posted too, while a smaller one is taken over silently.
  if (value > cellCount)
    Post(EventNameList::OnCellCountChange, value);
  cellCount = value;
}

void PlayerInfo::FiveEarningTime(int value) {
  // Kept in memory only, so it starts from 0 with a new profile object and DrainBoosts has nothing
  // to take from it, though it shares its event with the stored boosts.
  fiveEarningTime = value;
  if (value > 0)
    Post(EventNameList::OnBufferDataChange);
}

}  // namespace mergefort
