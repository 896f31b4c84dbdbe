#include "ui/FixedFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using mergefort::FormatFixed;

struct FixedCase {
  double value;
  int decimals;
  const char* expected;
};

void ExpectAll(std::initializer_list<FixedCase> cases) {
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value << " decimals " << c.decimals);
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected);
  }
}

TEST(FormatFixed, RoundsHalvesAwayFromZero) {
  ExpectAll({
      {0.5, 0, "1"},
      {1.5, 0, "2"},
      {2.5, 0, "3"},  // not to the even neighbour
      {-2.5, 0, "-3"},
      {0.125, 2, "0.13"},  // an exact binary half
      {0.05, 1, "0.1"},
      {9.96, 1, "10.0"},
      {999.95, 1, "1000.0"},
      {0.04, 1, "0.0"},
  });
}

TEST(FormatFixed, TakesFifteenSignificantDigitsBeforeRounding) {
  ExpectAll({
      // These doubles lie just below the decimal halves they were written as; at 15 significant
      // digits they are those halves again, and round up.
      {1.15, 1, "1.2"},
      {2.675, 2, "2.68"},
      {0.49999999999999994, 0, "1"},
      {std::nextafter(1000.0, 0.0), 0, "1000"},
      // The sixteenth digit decides, even when the probe digits read "50".
      {100000000000000.5, 0, "100000000000001"},    // an exact half at the sixteenth digit
      {1.000000000000085, 14, "1.00000000000009"},  // 1.00000000000008504...
      {1.000000000000145, 14, "1.00000000000014"},  // 1.00000000000014499...: stays down
      {123456789.123456789, 9, "123456789.123457000"},
  });
}

TEST(FormatFixed, WritesZeroWithoutSignAndLargeValuesInFull) {
  ExpectAll({
      {0.0, 1, "0.0"},
      {-0.0, 0, "0"},
      {-0.4, 0, "0"},
      {-0.04, 1, "0.0"},
      {1e-300, 2, "0.00"},
      {1e21, 0, "1000000000000000000000"},
      {1.2345678901234567e22, 0, "12345678901234600000000"},
  });
  const std::string max = FormatFixed(std::numeric_limits<double>::max(), 1);
  EXPECT_EQ(max.substr(0, 15), "179769313486232");
  EXPECT_EQ(max.size(), 309u + 2u);
  EXPECT_EQ(max.find_first_not_of('0', 15), max.size() - 2);  // zeros, then ".0"
}

TEST(FormatFixed, NamesNonFiniteValues) {
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 1), "NaN");
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 1), "Infinity");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 0), "-Infinity");
}

}  // namespace
