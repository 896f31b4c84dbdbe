/*
 * Checks the static helpers that format amounts and durations, read the clock, shuffle and sample,
 * work out merge results and parse colours. Several of them use the running engine for random
 * numbers, time or the error log without taking it as an argument, so a TestEngine has to be alive
 * during the call. The fixture supplies one with a fixed seed, and tests that need another seed or
 * clock build their own. Random results are checked by replaying the same draws on a second
 * generator with the same seed.
 */
#include "ui/ViewTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::ExpectErrors;
using mergefort::testing::TestEngine;

using engine::EngineConfig;
using mergefort::ViewTools;

constexpr uint64_t kSeed = 20240607;

EngineConfig ConfigWithSeed(uint64_t seed) {
  EngineConfig config;
  config.seed = seed;
  return config;
}

class ViewToolsTest : public testing::Test {
 protected:
  // A new engine for each test restarts the random stream at kSeed. A replay matches only if
  // nothing else draws from the engine before the helper under test.
  TestEngine engine_{ConfigWithSeed(kSeed)};
};

struct GoldCase {
  double amount;
  const char* format;
  const char* expected;
};

void ExpectGold(std::initializer_list<GoldCase> cases) {
  for (const GoldCase& c : cases) {
    // Seventeen significant digits tell any two doubles apart, so the neighbours of a threshold
    // stay distinguishable in a failure message.
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.amount << " " << c.format);
    EXPECT_EQ(ViewTools::GoldToString(c.amount, c.format), c.expected);
  }
}

// The unit is chosen from the amount before rounding, and the rounded result never moves up to the
// next one: 999950 is 999.95 thousands, which rounds to 1000K and not 1M. A decimal of zero is
// dropped, so 1040 gives 1.04, then 1.0, and reads 1K.
TEST_F(ViewToolsTest, GoldToStringShowsUnitsAndOneDecimalWhenItCounts) {
  ExpectGold({
      {0, "F1", "0"},
      {999, "F1", "999"},
      {999.6, "F1", "1000"},
      {999.95, "F1", "1000"},
      {998.5, "F1", "999"},  // whole numbers up to 1000, halves away from
                             // zero
      {1000, "F1", "1K"},
      {1040, "F1", "1K"},
      {1049, "F1", "1K"},
      {1050, "F1", "1.1K"},
      {1150, "F1", "1.2K"},  // 1.15 is 1.1499999... in binary, 1.15 at 15
                             // digits
      {1250, "F1", "1.3K"},
      {1500, "F1", "1.5K"},
      {1960, "F1", "2K"},
      {999949, "F1", "999.9K"},
      {999950, "F1", "1000K"},
      {999999, "F1", "1000K"},
      {2.35e6, "F1", "2.4M"},
      {1.25e9, "F1", "1.3B"},
      {1500, "F0", "2K"},
      {1040, "F0", "1K"},
      {2.35e6, "f1", "2.4M"},
  });
}

// A threshold belongs to the larger unit: 1e6 itself reads 1M, while the double just below it is
// still counted in thousands and rounds to 1000K.
TEST_F(ViewToolsTest, GoldToStringAtEachUnitThreshold) {
  ExpectGold({
      {std::nextafter(1e3, 0.0), "F1", "1000"},
      {std::nextafter(1e3, 2e3), "F1", "1K"},
      {1e6, "F1", "1M"},
      {std::nextafter(1e6, 0.0), "F1", "1000K"},
      {std::nextafter(1e6, 2e6), "F1", "1M"},
      {1e9, "F1", "1B"},
      {std::nextafter(1e9, 0.0), "F1", "1000M"},
      {1e12, "F1", "1T"},
      {std::nextafter(1e12, 0.0), "F1", "1000B"},
      {1e15, "F1", "1Q"},
      {std::nextafter(1e15, 0.0), "F1", "1000T"},
      {1e18, "F1", "1E"},
      {std::nextafter(1e18, 0.0), "F1", "1000Q"},
      {std::nextafter(1e18, 2e18), "F1", "1E"},
  });
}

// Beyond the last unit the number in front grows without limit. It keeps 15 significant digits and
// is filled up with zeros, never written with an exponent.
TEST_F(ViewToolsTest, GoldToStringKeepsTheLastUnitBeyondIt) {
  ExpectGold({
      {1e21, "F1", "1000E"},
      {1.5e21, "F1", "1500E"},
      {1e30, "F1", "1000000000000E"},
      {1.2345678901234567e40, "F1", "12345678901234600000000E"},
  });
  const std::string max = ViewTools::GoldToString(std::numeric_limits<double>::max(), "F1");
  EXPECT_EQ(max.substr(0, 15), "179769313486232");
  // The largest double is about 1.798e308; divided by 1e18 it is about 1.798e290, which has 291
  // digits, and the unit letter adds one.
  EXPECT_EQ(max.size(), 291u + 1u);
  EXPECT_EQ(max.back(), 'E');
}

// Halves go away from zero, so -0.5 gives -1, and an amount that rounds to zero loses its sign, as
// -0.4 and -0.0 show.
TEST_F(ViewToolsTest, GoldToStringOfNegativeAmountsIsAWholeNumberWithoutUnit) {
  // No negative amount reaches a unit threshold, so it reads like an amount below 1000.
  ExpectGold({
      {-1500, "F1", "-1500"},
      {-999.6, "F1", "-1000"},
      {-2.35e6, "F1", "-2350000"},
      {-0.5, "F1", "-1"},
      {-0.4, "F1", "0"},
      {-0.0, "F1", "0"},
  });
}

TEST_F(ViewToolsTest, GoldToStringOfNonFiniteAmountsNamesThemWithoutUnit) {
  ExpectGold({
      {std::numeric_limits<double>::quiet_NaN(), "F1", "NaN"},
      {std::numeric_limits<double>::infinity(), "F1", "Infinity"},
      {-std::numeric_limits<double>::infinity(), "F1", "-Infinity"},
  });
}

// The amount 1500 tells the fallback apart from whole-number formatting: 1.5K with one decimal, 2K
// with F0. Each call logs its own error, hence three.
TEST_F(ViewToolsTest, GoldToStringReportsAnUnknownFormatAndUsesOneDecimal) {
  ExpectErrors expected(engine_);
  ExpectGold({
      {1500, "N1", "1.5K"},
      {1500, "", "1.5K"},
      {1500, "F-1", "1.5K"},
  });
  EXPECT_EQ(expected.count(), 3);
}

struct DurationCase {
  float seconds;
  const char* expected;
};

TEST_F(ViewToolsTest, ConvertSecondsToHoursShowsTheTimeOfDayOfADuration) {
  for (const DurationCase& c : std::initializer_list<DurationCase>{
           {0, "00:00:00"},
           {59, "00:00:59"},
           {59.9994f, "00:00:59"},
           {59.9996f, "00:01:00"},  // rounded to the millisecond first
           {3599.9f, "00:59:59"},
           {3600, "01:00:00"},
           {45296, "12:34:56"},
           {86399.99f, "23:59:59"},
           {86400, "00:00:00"},
           {90000, "01:00:00"},
           {1e12f, "00:38:24"},  // 999999995904 s, far beyond any clock, still has a time of day
           {-5, "00:00:00"},
           {std::numeric_limits<float>::quiet_NaN(), "00:00:00"},
           {std::numeric_limits<float>::infinity(), "00:00:00"},
           {-std::numeric_limits<float>::infinity(), "00:00:00"},
       }) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(ViewTools::ConvertSecondsToHours(c.seconds), c.expected);
  }
}

TEST(ViewTools, GetTimeStampIsTheEngineClockInWholeSeconds) {
  EngineConfig config;
  // The clock counts milliseconds and starts 1 ms short of a full second. The stamp cuts the 999
  // ms off instead of rounding, and the single millisecond added below is enough to reach the next
  // second.
  config.clock = std::make_unique<engine::FakeClock>(1'700'000'000'999);
  TestEngine engine{std::move(config)};
  EXPECT_EQ(ViewTools::GetTimeStamp(), 1'700'000'000);
  engine.clock().Advance(0.001);
  EXPECT_EQ(ViewTools::GetTimeStamp(), 1'700'000'001);
}

TEST_F(ViewToolsTest, RandomListDrawsEachPickFromTheRemainingElementsWithTheEngineRandom) {
  std::vector<std::string> input{"a", "b", "c", "d", "e", "f"};
  engine::Random replay(kSeed);
  std::vector<std::string> remaining = input;
  std::vector<std::string> expected;
  while (!remaining.empty()) {
    const auto index = replay.Range(0, static_cast<int>(remaining.size()));
    expected.push_back(remaining[static_cast<size_t>(index)]);
    // Erasing closes the gap and keeps the order of the rest, so the next index refers to the
    // shortened list. Filling the gap with the last element would give another sequence from the
    // same draws.
    remaining.erase(remaining.begin() + index);
  }
  EXPECT_EQ(ViewTools::RandomList(input), expected);
  EXPECT_TRUE(ViewTools::RandomList(std::vector<int>{}).empty());
}

TEST(ViewTools, RandomListFollowsTheSeed) {
  const std::vector<int> input{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  auto shuffled = [&](uint64_t seed) {
    // The engine lives only for this call, so every shuffle starts at the beginning of its seed's
    // stream; sharing one engine would make the second shuffle with seed 7 continue where the
    // first ended.
    TestEngine engine{ConfigWithSeed(seed)};
    return ViewTools::RandomList(input);
  };
  const std::vector<int> first = shuffled(7);
  EXPECT_EQ(shuffled(7), first);
  EXPECT_NE(shuffled(8), first);
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), input.begin()));
}

TEST_F(ViewToolsTest, GetRandomSequenceDrawsDistinctValuesInDrawOrder) {
  engine::Random replay(kSeed);
  std::vector<int> work(10);
  std::iota(work.begin(), work.end(), 0);
  std::vector<int> expected;
  for (int i = 0; i < 4; ++i) {
    const auto r = static_cast<size_t>(replay.Range(0, 10 - i));
    expected.push_back(work[r]);
    // The last live slot fills the gap and the range shrinks by one. If the first draw is 3, the
    // result gets 3, slot 3 now holds 9, and the next draw covers slots 0 to 8, so no value can
    // come up twice.
    work[r] = work[static_cast<size_t>(10 - i - 1)];
  }
  EXPECT_EQ(ViewTools::GetRandomSequence(10, 4), expected);

  std::vector<int> all = ViewTools::GetRandomSequence(7, 7);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(ViewTools::GetRandomSequence(5, 0).empty());
}

// Asking for 5 out of 3 gives all three values, and a negative count or total gives an empty list.
// Each of these calls logs one error.
TEST_F(ViewToolsTest, GetRandomSequenceReportsAndClampsImpossibleCounts) {
  ExpectErrors expected(engine_);
  std::vector<int> clamped = ViewTools::GetRandomSequence(3, 5);
  std::sort(clamped.begin(), clamped.end());
  EXPECT_EQ(clamped, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(ViewTools::GetRandomSequence(3, -1).empty());
  EXPECT_TRUE(ViewTools::GetRandomSequence(-2, 1).empty());
  EXPECT_EQ(expected.count(), 3);
}

struct MergeCase {
  std::vector<int> pieces;
  int expected;
};

// Two pieces of a level make one of the next, and an odd one stays behind. For 1, 1, 1, 1, 2 the
// four 1s make two 2s; with the 2 already there that is three, of which two make a 3, the highest
// level reached. No engine is needed here.
TEST(ViewTools, MaxLevelAfterMergingPairsUpEachLevelIntoTheNext) {
  const std::vector<int> levels{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (const MergeCase& c : std::initializer_list<MergeCase>{
           {{}, 0},
           {{9}, 9},
           {{1, 1, 1, 1, 2}, 3},
           {{1, 1, 1}, 2},
           {{1, 3}, 3},
           {{2, 2, 3, 3, 3}, 5},  // 2+2 make a 3, four 3s make two 4s, which make a 5
           {{10, 10}, 10},        // nothing above the highest level
           {{1, 42}, 1},          // a level the table does not know is left out
       }) {
    SCOPED_TRACE(testing::PrintToString(c.pieces));
    EXPECT_EQ(ViewTools::MaxLevelAfterMerging(levels, c.pieces), c.expected);
  }
}

// Each pair of digits, in either case, is a byte divided by 255, so 80 gives 128/255.
TEST_F(ViewToolsTest, HexToColorReadsRedGreenBlueAlpha) {
  EXPECT_EQ(ViewTools::HexToColor("FF000080"), (engine::Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(ViewTools::HexToColor("00ff7fFF"), (engine::Color{0, 1, 127 / 255.0f, 1}));
  EXPECT_EQ(ViewTools::HexToColor("00000000"), (engine::Color{0, 0, 0, 0}));
}

TEST_F(ViewToolsTest, HexToColorReportsTextThatIsNotEightHexDigits) {
  // The last two entries have eight characters, so a length check alone would let them through.
  const std::vector<std::string> bad{"", "FFF", "FF00007", "FF0000800", "#FF00008", "GG000000"};
  ExpectErrors expected(engine_);
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ViewTools::HexToColor(text), engine::Color{});
  }
  EXPECT_EQ(expected.count(), static_cast<int>(bad.size()));
}

}  // namespace
