/*
 * Checks the reading of UTC times into milliseconds since 1970 and a fake clock that is set and
 * advanced by hand. Text may be a date, a date with a time, or a whole number of seconds; what is
 * refused comes back as nullopt with a reason. Parser and clock share the limits kMinUtcMs and
 * kMaxUtcMs, the first and last millisecond of the years 1 to 9999: the parser refuses what lies
 * beyond, the clock stops there.
 */
#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::FakeClock;
using engine::kMaxUtcMs;
using engine::kMinUtcMs;
using engine::ParseUtcToMs;

TEST(ParseUtc, ReadsIsoTimesDatesAndUnixSeconds) {
  // A missing Z still means UTC, and a bare date means its midnight, 43'200'000 ms before the noon
  // above it. The last whole second ends in 999 because kMaxUtcMs is 23:59:59.999.
  const struct {
    const char* text;
    int64_t ms;
  } cases[] = {
      {"2026-03-07T12:00:00Z", 1'772'884'800'000},
      {"2026-03-07T12:00:00", 1'772'884'800'000},
      {"2026-03-07", 1'772'841'600'000},
      {"2024-02-29", 1'709'164'800'000},  // a leap day
      {"2000-02-29T23:59:59Z", 951'868'799'000},
      {"1970-01-01", 0},
      {"1969-12-31T23:59:59Z", -1000},
      {"0001-01-01", kMinUtcMs},
      {"9999-12-31T23:59:59Z", kMaxUtcMs - 999},
      {"1772884800", 1'772'884'800'000},
      {"0", 0},
      {"-86400", -86'400'000},
      {"253402300799", kMaxUtcMs - 999},
      {"-62135596800", kMinUtcMs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    EXPECT_EQ(ParseUtcToMs(c.text, &why), c.ms) << why;
  }
}

TEST(ParseUtc, RefusesWhatIsNoTimeOrBeyondTheYearsAClockCanShow) {
  // The numbers next to the limits are one second outside. 9300000000000000 fits 64 bits as
  // seconds, but times 1000 it is 9.3e18, above the largest int64_t of about 9.22e18, so the range
  // must be judged before that product can overflow.
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"2026-02-31", "is not a date: February 2026 has 28 days"},
      {"2023-02-29", "is not a date: February 2023 has 28 days"},
      {"1900-02-29", "is not a date: February 1900 has 28 days"},
      {"2026-04-31T00:00:00Z", "is not a date: April 2026 has 30 days"},
      {"2026-13-01", "is not a date: months go from 01 to 12"},
      {"2026-00-10", "is not a date: months go from 01 to 12"},
      {"2026-03-00", "is not a date: March 2026 has 31 days"},
      {"2026-03-07T24:00:00Z", "is not a time of day: 00:00:00 to 23:59:59"},
      {"2026-03-07T12:60:00Z", "is not a time of day: 00:00:00 to 23:59:59"},
      {"2026-03-07T12:00:60Z", "is not a time of day: 00:00:00 to 23:59:59"},
      {"2026-03-07T-1:00:00Z", "is not a UTC time"},
      {"2026-03-07T12:-5:00Z", "is not a UTC time"},
      {"2026-03-07T12:00:-1", "is not a UTC time"},
      {"-026-03-07", "is not a UTC time"},
      {"2026-3-7", "is not a UTC time"},
      {"2026-03-07T12:00:00+01:00", "is not a UTC time"},
      {"2026-03-07T12:00:00ZZ", "is not a UTC time"},
      {"0000-12-31", "is outside the years 1 to 9999"},
      {"9223372036854775807", "is outside the years 1 to 9999"},
      {"-9223372036854775808", "is outside the years 1 to 9999"},
      {"99999999999999999999999", "is outside the years 1 to 9999"},
      {"9300000000000000", "is outside the years 1 to 9999"},
      {"253402300800", "is outside the years 1 to 9999"},
      {"-62135596801", "is outside the years 1 to 9999"},
      {"", "is not a UTC time"},
      {"-", "is not a UTC time"},
      {"soon", "is not a UTC time"},
      {"12abc", "is not a UTC time"},
      {"+5", "is not a UTC time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    EXPECT_EQ(ParseUtcToMs(c.text, &why), std::nullopt);
    // The table holds just the start of the reason; more text may follow.
    EXPECT_TRUE(why.starts_with(c.why)) << why;
  }
}

TEST(FakeClock, StopsAtTheEndsOfTheYearsItCanShowAndComesBack) {
  FakeClock clock(kMaxUtcMs - 500);
  clock.Advance(1);
  EXPECT_EQ(clock.NowMs(), kMaxUtcMs);
  clock.Advance(1e300);  // would overflow any integer of milliseconds
  EXPECT_EQ(clock.NowMs(), kMaxUtcMs);
  // NaN and infinity are ignored, not clamped: minus infinity leaves the clock at its upper end.
  clock.Advance(std::numeric_limits<double>::quiet_NaN());
  clock.Advance(-std::numeric_limits<double>::infinity());
  EXPECT_EQ(clock.NowMs(), kMaxUtcMs);

  clock.Set(std::numeric_limits<int64_t>::min());
  EXPECT_EQ(clock.NowMs(), kMinUtcMs);
  clock.Advance(-1e18);
  EXPECT_EQ(clock.NowMs(), kMinUtcMs);
  clock.Set(0);
  // Time lost at a limit is not owed: after Set, seconds count exactly again, -86400 and then
  // 86400.5 leaving 500 ms.
  clock.Advance(-86400);
  EXPECT_EQ(clock.NowMs(), -86'400'000);
  clock.Advance(86400.5);
  EXPECT_EQ(clock.NowMs(), 500);
  EXPECT_EQ(FakeClock(std::numeric_limits<int64_t>::max()).NowMs(), kMaxUtcMs);
}

TEST(FakeClock, DatesAtBothEndsFormatAsTheyParse) {
  for (const char* text : {"0001-01-01T00:00:00.000Z", "9999-12-31T23:59:59.999Z"}) {
    // The first 19 characters stop before the fraction, which is then added through Advance. For
    // the year 9999 those 0.999 s must land exactly on kMaxUtcMs.
    const auto ms = ParseUtcToMs(std::string_view(text, 19));
    ASSERT_TRUE(ms);
    FakeClock clock(*ms);
    clock.Advance(std::string_view(text).starts_with("9999") ? 0.999 : 0);
    EXPECT_EQ(engine::FormatUtcIso(clock.NowMs()), text);
  }
}

}  // namespace
