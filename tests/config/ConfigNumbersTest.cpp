/*
 * Checks how configuration text becomes numbers: single decimals and integers, pairs split at a
 * semicolon and lists split at a bar. The parsers take the whole text or give nullopt, so a stray
 * space, a missing part or an extra one rejects the text rather than yielding part of it. The
 * decimal cases come from one table that is run through two parsers while the global locale is
 * changed.
 */
#include <gtest/gtest.h>

#include <locale>
#include <optional>

#include "config/ConfigNumbers.h"

namespace mergefort {
namespace {

// What ParseDecimal and ParseDecimalS give for the same text. In the table they differ just where
// a number ends in s, as in 12.5s; a lone s is no number for either.
struct DecimalCase {
  const char* text;
  std::optional<double> decimal;
  std::optional<double> decimalS;
};

const DecimalCase kDecimalCases[] = {
    {"12.5", 12.5, 12.5},
    {"12.5s", std::nullopt, 12.5},
    {"14400s", std::nullopt, 14400},
    {"-3", -3, -3},
    {"1e6", 1e6, 1e6},
    {"0.15", 0.15, 0.15},
    {"12,5", std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt},
    {"s", std::nullopt, std::nullopt},
    {" 12", std::nullopt, std::nullopt},
    {"12 ", std::nullopt, std::nullopt},
    {"+12", std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt},
    {"1e999", std::nullopt, std::nullopt},
};

TEST(ConfigNumbers, DecimalsUseAPointWhateverTheStreamLocale) {
  // A global locale whose decimal point is a comma must not change what the tables mean.
  struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale owns the new facet and deletes it, so nothing has to be freed here.
  const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaDecimal));
  for (const DecimalCase& c : kDecimalCases) {
    EXPECT_EQ(ParseDecimal(c.text), c.decimal) << c.text;
    EXPECT_EQ(ParseDecimalS(c.text), c.decimalS) << c.text;
  }
  // The global locale outlives this test, so it is put back. The loop uses EXPECT, not ASSERT, so
  // a failed case cannot return before this line.
  std::locale::global(previous);
}

TEST(ConfigNumbers, PairsAndLists) {
  EXPECT_EQ(ParseIntPair("3;6"), (std::pair<int32_t, int32_t>{3, 6}));
  EXPECT_EQ(ParseIntPair("3;6;9"), std::nullopt);
  EXPECT_EQ(ParseIntPair("3,6"), std::nullopt);
  EXPECT_EQ(ParseIntPair("3;"), std::nullopt);
  EXPECT_EQ(ParseIntPair("3.5;6"), std::nullopt);
  EXPECT_EQ(ParseIntDecimalPair("2;500"), (std::pair<int32_t, double>{2, 500}));
  EXPECT_EQ(ParseIntDecimalPair("1;2.5"), (std::pair<int32_t, double>{1, 2.5}));
  EXPECT_EQ(ParseIntDecimalPair("2"), std::nullopt);
  EXPECT_EQ(ParseIntList("100|200|400"), (std::vector<int32_t>{100, 200, 400}));
  EXPECT_EQ(ParseIntList("7"), (std::vector<int32_t>{7}));
  EXPECT_EQ(ParseIntList("100||400"), std::nullopt);
  EXPECT_EQ(ParseIntList("100|200|"), std::nullopt);
  EXPECT_EQ(ParseIntList(""), std::nullopt);
  EXPECT_EQ(ParseDecimalList("100|92.5|85"), (std::vector<double>{100, 92.5, 85}));
  EXPECT_EQ(ParseDecimalList("100|x"), std::nullopt);
  EXPECT_EQ(ParseInteger("2147483647"), 2147483647);
  // One more than the largest int32_t: rejected, not wrapped or clamped.
  EXPECT_EQ(ParseInteger("2147483648"), std::nullopt);
  EXPECT_EQ(ParseInteger("1.0"), std::nullopt);
}

}  // namespace
}  // namespace mergefort
