/*
 * Checks how game values are turned into what the prefs store holds and back: flags as integers,
 * doubles as floats or as text, and days as stamps. The tests that touch the store open a Harness
 * without a scene first, because the tool's calls take no store and work on the one the harness
 * provides. The text and day helpers are plain functions and are tested without it. The last two
 * tests go through PlayerInfo, to show what its getters make of missing, zero or unreadable
 * entries.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/Prefs.h"
#include "player/PlayerInfo.h"
#include "player/PlayerPrefsTool.h"
#include "support/Harness.h"

namespace mergefort {
namespace {

using testing::Harness;

TEST(PlayerPrefsTool, BoolsAreOneOrZeroAndOnlyOneReadsTrue) {
  Harness h({.scene = ""});
  PlayerPrefsTool::SaveData("flag", true);
  EXPECT_EQ(h.engine().prefs().GetInt("flag"), 1);
  PlayerPrefsTool::SaveData("flag", false);
  EXPECT_EQ(h.engine().prefs().GetInt("flag"), 0);

  struct Case {
    int stored;
    bool expected;
  };
  // The fallback is true here, so the false for 2 and -1 comes from the stored value: the fallback
  // counts only when the key is absent.
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    h.engine().prefs().SetInt("flag", c.stored);
    EXPECT_EQ(PlayerPrefsTool::GetDataForBool("flag", true), c.expected) << c.stored;
  }
  EXPECT_TRUE(PlayerPrefsTool::GetDataForBool("absent", true));
  EXPECT_FALSE(PlayerPrefsTool::GetDataForBool("absent", false));
}

TEST(PlayerPrefsTool, DoublesInTheFloatKindComeBackAsTheNearestFloat) {
  Harness h({.scene = ""});
  PlayerPrefsTool::SaveData("d", 0.1);
  // 0.1 is narrowed to a float when saved and widened again when read, which leaves an error in
  // the ninth decimal. Values that must stay exact need the text form instead.
  EXPECT_EQ(PlayerPrefsTool::GetDataForDouble("d"), 0.10000000149011612);
  EXPECT_EQ(PlayerPrefsTool::GetDataForDouble("absent"), 0.0);
  EXPECT_EQ(PlayerPrefsTool::GetDataForInt("absent"), 0);
  EXPECT_EQ(PlayerPrefsTool::GetDataForFloat("absent"), 0.0f);
  EXPECT_EQ(PlayerPrefsTool::GetDataForString("absent", "dflt"), "dflt");
}

TEST(PlayerPrefsTool, KeysCanBeTestedAndDeleted) {
  Harness h({.scene = ""});
  // In C++ a pointer turns into a bool more readily than into a std::string, so without care for
  // literals in the overloads this would store a flag.
  PlayerPrefsTool::SaveData("k", "text");  // a literal is text, not a bool
  EXPECT_EQ(PlayerPrefsTool::GetDataForString("k", ""), "text");
  EXPECT_TRUE(PlayerPrefsTool::HasKey("k"));
  PlayerPrefsTool::DeleteKey("k");
  EXPECT_FALSE(PlayerPrefsTool::HasKey("k"));
}

TEST(PlayerPrefsTool, DoubleTextKeepsFifteenDigitsWithAPointAndAnExponentWhenLarge) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case c : {
           Case{100, "100"},
           Case{0.1, "0.1"},
           Case{-2.5, "-2.5"},
           Case{1.5e20, "1.5E+20"},
           Case{1e-5, "1E-05"},
           Case{123456789012345678.0, "1.23456789012346E+17"},
           Case{0.1 + 0.2, "0.3"},
       }) {
    // Fifteen digits hide the binary rounding error: 0.1 + 0.2 is 0.30000000000000004 and is
    // written as 0.3.
    EXPECT_EQ(PlayerPrefsTool::DoubleToText(c.value), c.text);
    // Compared with the text's own value and not with c.value, since digits past the fifteenth are
    // lost: 123456789012345678 comes back as 123456789012346000.
    EXPECT_EQ(PlayerPrefsTool::TextToDouble(c.text), std::stod(c.text)) << c.text;
  }
  EXPECT_EQ(PlayerPrefsTool::TextToDouble("1.5E+20"), 1.5e20);
}

TEST(PlayerPrefsTool, TextThatIsNotWhollyANumberReadsAsNone) {
  // Several of these would pass std::stod, which skips leading blanks, stops at the x of 12x and
  // accepts nan and inf. 1e999 is well formed but too large for a double.
  for (const char* text : {"", "abc", "1,5", "12x", " 3", "nan", "inf", "1e999"})
    EXPECT_FALSE(PlayerPrefsTool::TextToDouble(text).has_value()) << text;
  // 9223372036854775808 is one more than the largest int64_t and must be refused, not wrapped; the
  // smallest value, below, still fits.
  for (const char* text : {"", "1.0", "9223372036854775808", "12 "})
    EXPECT_FALSE(PlayerPrefsTool::TextToInt64(text).has_value()) << text;
  EXPECT_EQ(PlayerPrefsTool::TextToInt64("-9223372036854775808"),
            std::numeric_limits<int64_t>::min());
}

TEST(PlayerPrefsTool, DayStampsHaveNoLeadingZeros) {
  struct Case {
    int64_t unixSeconds;
    const char* stamp;
  };
  // The first two times are 86399 seconds apart, the first and last second of one UTC day, and one
  // second more changes the stamp.
  for (const Case c : {
           Case{1709337600, "y:2024_m:3_d:2"},  // 2024-03-02 00:00:00
           Case{1709423999, "y:2024_m:3_d:2"},  // 23:59:59 the same day
           Case{1709424000, "y:2024_m:3_d:3"},  // midnight UTC
           Case{1735689599, "y:2024_m:12_d:31"},
       })
    EXPECT_EQ(PlayerPrefsTool::DayStamp(c.unixSeconds), c.stamp);
}

// The parts are compared as numbers, year first, so day 10 comes after day 9. A stored stamp that
// cannot be read in full, with its day missing or an extra x at the end, counts as earlier than
// today.
TEST(PlayerPrefsTool, ALaterDayIsLaterByTheCalendarNotByTheText) {
  const struct {
    const char* today;
    const char* stamp;
    bool later;
  } cases[] = {
      {"y:2026_m:3_d:10", "y:2026_m:3_d:9", true},  // "1" < "9" as text
      {"y:2026_m:3_d:9", "y:2026_m:3_d:10", false},
      {"y:2027_m:1_d:1", "y:2026_m:12_d:31", true},
      {"y:2026_m:12_d:31", "y:2027_m:1_d:1", false},  // a clock set back a day
      {"y:2026_m:3_d:7", "y:2026_m:3_d:7", false},
      {"y:2026_m:3_d:7", "", true},  // never reset yet
      {"y:2026_m:3_d:7", "y:2026_m:3", true},
      {"y:2026_m:3_d:7", "y:2026_m:3_d:7x", true},
      {"y:2026_m:3_d:7", "2026-03-06", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlayerPrefsTool::IsLaterDay(c.today, c.stamp), c.later)
        << c.today << " / " << c.stamp;
}

TEST(PlayerPrefsTool, LevelsReadAsOneFromAnEmptyStoreOrAStoredZero) {
  Harness h({.scene = ""});
  // A PlayerInfo of its own, without Init: the getters read the store at each call, which is why
  // the values written below show up at once.
  PlayerInfo player;
  EXPECT_EQ(player.Level(), 1);
  EXPECT_EQ(player.UnLockMaxItemLevel(), 1);
  EXPECT_EQ(player.TotalUnLockMaxItemLevel(), 1);
  EXPECT_EQ(player.CurMapLevel(), 1);
  h.engine().prefs().SetInt("PlayerInfo_Level_", 0);
  EXPECT_EQ(player.Level(), 1);
  h.engine().prefs().SetInt("PlayerInfo_Level_", 7);
  EXPECT_EQ(player.Level(), 7);
}

TEST(PlayerPrefsTool, LargeGoldSurvivesTheStoreAsText) {
  Harness h({.scene = ""});
  PlayerInfo player;
  player.Gold(1.5e20);
  EXPECT_EQ(h.engine().prefs().GetString("PlayerInfo_Gold_"), "1.5E+20");
  EXPECT_EQ(player.Gold(), 1.5e20);
  // Unreadable gold reads as 0 and does not fall back to the amount set before.
  h.engine().prefs().SetString("PlayerInfo_Gold_", "lots");
  EXPECT_EQ(player.Gold(), 0);
}

}  // namespace
}  // namespace mergefort
