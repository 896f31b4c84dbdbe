// A save is outside data: whatever number sits under a key, the game boots, plays and stays
// within what it can use. The sanitizer build turns any overflow here into a failure.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/Harness.h"

namespace {

using mergefort::PlayerPrefsTool;
using mergefort::PrefEntries;
using mergefort::testing::GuidePlayed;
using mergefort::testing::Harness;

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// Every integer the profile, the shop and the features keep.
const std::vector<std::string>& IntKeys() {
  // The list is built once, on the first call, and later calls return a reference to the same
  // vector.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (std::string_view key :
         {PlayerPrefsTool::PlayerInfo_Level_, PlayerPrefsTool::PlayerInfo_Diamonds_,
          PlayerPrefsTool::PlayerInfo_Crystals_, PlayerPrefsTool::UnLockItemMaxLevel_,
          PlayerPrefsTool::TotalUnLockItemMaxLevel_, PlayerPrefsTool::Player_Double_Speed_Time_,
          PlayerPrefsTool::Player_Auto_Merge_Time_, PlayerPrefsTool::Player_Double_Revenue_Time_,
          PlayerPrefsTool::Player_Double_Damage_Time_, PlayerPrefsTool::PlayerInfo_DragonEgQqueue_,
          PlayerPrefsTool::PlayerInfo_GoldenDragonEgQqueue_,
          PlayerPrefsTool::PlayerInfo_TurntableCount_, PlayerPrefsTool::PlayerInfo_VideoCount_,
          PlayerPrefsTool::PlayerInfo_MergeCount_,
          PlayerPrefsTool::PlayerInfo_BuyLevelUpProbability_,
          PlayerPrefsTool::PlayerInfo_CurMapLevel_, PlayerPrefsTool::PlayerInfo_SignInDays_,
          PlayerPrefsTool::Player_Turntable_RewardID_})
      k.emplace_back(key);
    // Purchase counts are stored per level under a prefix followed by the number, so levels 1 to 3
    // of both shops stand for the rest.
    for (int level = 1; level <= 3; ++level) {
      k.push_back(std::string(PlayerPrefsTool::ShopItemData_BuyCount_Level_) +
                  std::to_string(level));
      k.push_back(std::string(PlayerPrefsTool::ShopTechData_BuyCount_Level_) +
                  std::to_string(level));
    }
    return k;
  }();
  return keys;
}

// Every number in a dump is finite.
void ExpectFinite(const nlohmann::json& value, const std::string& at) {
  // Integers, strings, booleans and nulls are passed over; objects and arrays are searched to any
  // depth. The path built on the way names the bad number in the failure message. Array elements
  // appear as "#", because key() may be called only on an object's iterator.
  if (value.is_number_float()) {
    EXPECT_TRUE(std::isfinite(value.get<double>())) << at;
  } else if (value.is_structured()) {
    for (auto it = value.begin(); it != value.end(); ++it)
      ExpectFinite(*it, at + "/" + (value.is_object() ? it.key() : std::string("#")));
  }
}

TEST(StoredExtremes, EveryStoredIntegerAtEitherEndOfItsRangePlays) {
  // Besides both ends of int, -1 is tried: a negative too small to overflow, which only a check on
  // the lower bound catches.
  for (const int extreme : {kMin, -1, kMax}) {
    SCOPED_TRACE(extreme);
    PrefEntries prefs = GuidePlayed();
    // All the keys take the extreme in the same run, so sums and products of several stored values
    // are strained together.
    for (const std::string& key : IntKeys())
      prefs.emplace_back(key, engine::PrefValue{extreme});
    Harness h({.prefs = prefs});
    h.Wait(20);
    h.Drag("cell:5", "cell:6");
    // The dump is taken after play, a drag, a restart and more play, so the limits below must hold
    // for values the game has worked with, not only for those it first loaded.
    h.Restart(3600);
    h.Wait(5);
    const nlohmann::json state = h.Dump();
    ExpectFinite(state, "");
    const nlohmann::json& profile = state["profile"];
    EXPECT_GE(profile["Level"].get<int>(), 1);
    EXPECT_GE(profile["CurMapLevel"].get<int>(), 1);
    EXPECT_GE(profile["UnLockMaxItemLevel"].get<int>(), 1);
    EXPECT_GE(profile["TotalUnLockMaxItemLevel"].get<int>(), 1);
    EXPECT_LE(profile["TotalUnLockMaxItemLevel"].get<int>(), 40) << "the last cannon level";
    for (const char* boost :
         {"DoubleSpeedTime", "AutoMergeTime", "DoubleRevenueTime", "DoubleDamageTime"}) {
      EXPECT_GE(profile[boost].get<int>(), 0) << boost;
      // The limit is 31,536,000 seconds, far enough below kMax that adding more boost time does
      // not overflow an int.
      EXPECT_LE(profile[boost].get<int>(), 365 * 24 * 3600) << boost << ": a year at most";
    }
    for (const char* count : {"Diamonds", "Crystals", "TurntableCount", "SignInDays"}) {
      EXPECT_GE(profile[count].get<int>(), 0) << count;
      // From 1,000,000,000 there are still 1,147,483,647 steps before an int overflows, so a
      // capped count can go on growing.
      EXPECT_LE(profile[count].get<int>(), 1'000'000'000) << count << ": room to grow";
    }
  }
}

TEST(StoredExtremes, StoredTextNumbersAtTheEdgesPlay) {
  // 1e308 is finite but becomes infinite when multiplied by 10. The long integers are the two ends
  // of int64_t and a value beyond them. "0x10" and " 5" are forms on which number parsers
  // disagree: strtod takes both, from_chars takes neither as a whole.
  const std::vector<std::string> texts = {"1e308",
                                          "-1e308",
                                          "nan",
                                          "inf",
                                          "-0",
                                          "",
                                          "9223372036854775807",
                                          "-9223372036854775808",
                                          "99999999999999999999",
                                          "0x10",
                                          " 5"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    PrefEntries prefs = GuidePlayed();
    // Amounts, times and an id all get the same text, whatever form each key normally holds.
    for (std::string_view key :
         {PlayerPrefsTool::PlayerInfo_Gold_, PlayerPrefsTool::PlayerInfo_NowLevelExp_,
          PlayerPrefsTool::PlayerInfo_ScendGold_, PlayerPrefsTool::PlayerInfo_TotalEarnings_,
          PlayerPrefsTool::Application_Quit_Time_, PlayerPrefsTool::TechShop_Evolution_Time_,
          PlayerPrefsTool::PlayerInfo_ID_})
      prefs.emplace_back(std::string(key), engine::PrefValue{text});
    Harness h({.prefs = prefs});
    h.Wait(10);
    // The step is negative here, where the test above restarts with a positive one, so a
    // difference between stored and current time can have either sign.
    h.Restart(-86400);
    h.Wait(5);
    // Only finiteness is required; which number each text is read as is left open.
    ExpectFinite(h.Dump(), "");
  }
}

}  // namespace
