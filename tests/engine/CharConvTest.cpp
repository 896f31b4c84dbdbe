// The C library's float conversions, which the browser build uses in place of std::to_chars and
// std::from_chars, against the standard library on the same inputs.
#include "engine/CharConv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace engine {
namespace {

namespace c = c_conversions;

// The conversion writes no terminating zero, so the string is built from the returned end.
// Shortest float text has at most nine digits besides sign, point and exponent, far below 64
// characters.
template <class T>
std::string Text(T value) {
  char buffer[64];
  const auto [end, ec] = c::FloatToChars(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(ec, std::errc{});
  return std::string(buffer, end);
}

TEST(CharConv, ShortestFloatTextReadsBackAsTheSameFloatAsTheStandardOneDoes) {
  // Both zeros, the smallest subnormal and the smallest normal value are the edges here. 123456792
  // shows what shortest means: floats are 8 apart there, so the eight digits of 1.2345679e8
  // already lead back to it.
  for (const float value :
       {0.0f, -0.0f, 0.1f, 1.0f / 3, 2.5f, 100.0f, 123456792.0f, 1e-7f, 3.4e38f,
        std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(), -17.25f}) {
    const std::string text = Text(value);
    float back = 0;
    const auto [ptr, ec] = c::FloatFromChars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(ec, std::errc{}) << text;
    // The reader must use up the whole text; stopping early could still give a close value.
    EXPECT_EQ(ptr, text.data() + text.size()) << text;
    EXPECT_EQ(back, value) << text;
    // -0.0f equals 0.0f in a comparison, so a lost sign shows up here alone.
    EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
    char standard[64];
    const auto written = std::to_chars(standard, standard + sizeof standard, value);
    const std::string_view standardText(standard, written.ptr);
    // Both are shortest in digits; the standard one may pick the fixed form where it is shorter.
    float standardBack = 0;
    std::from_chars(standardText.data(), standardText.data() + standardText.size(), standardBack);
    EXPECT_EQ(standardBack, back) << text << " vs " << standardText;
  }
}

TEST(CharConv, FixedFloatTextIsTheStandardLibrarysShortestFixedText) {
  for (const float value : {0.0f, 90.0f, 12.5f, 0.1f, -3.75f, 1000000.0f, 2.5e-5f, 1.0f / 3,
                            16777216.0f, std::numeric_limits<float>::infinity()}) {
    // Fixed form gets long at the ends of the range: the smallest subnormal takes 44 zeros after
    // the point before its first digit.
    char ours[200], standard[200];
    const auto a = c::FloatToFixedChars(ours, ours + sizeof ours, value);
    const auto b =
        std::to_chars(standard, standard + sizeof standard, value, std::chars_format::fixed);
    ASSERT_EQ(a.ec, std::errc{}) << value;
    EXPECT_EQ(std::string_view(ours, a.ptr), std::string_view(standard, b.ptr));
  }
  const float smallest = std::numeric_limits<float>::denorm_min();
  char text[200];
  const auto written = c::FloatToFixedChars(text, text + sizeof text, smallest);
  ASSERT_EQ(written.ec, std::errc{});
  // This value is judged by reading it back, not by its text. strtof needs a terminated string,
  // hence the copy.
  EXPECT_EQ(std::strtof(std::string(text, written.ptr).c_str(), nullptr), smallest);
}

TEST(CharConv, GeneralAndScientificTextsAreThoseOfTheStandardLibrary) {
  // Precision means significant digits in general form and digits after the point in scientific
  // form. So 9.999999 with 3 rounds up to 1.000e+01, where the carry changes the exponent, and
  // general form drops trailing zeros, giving 0.1 for the first case.
  const struct {
    double value;
    std::chars_format format;
    int precision;
  } cases[] = {
      {0.1, std::chars_format::general, 15},          {1e21, std::chars_format::general, 15},
      {123456.789, std::chars_format::general, 15},   {-2.5e-8, std::chars_format::general, 15},
      {1234.5678, std::chars_format::scientific, 18}, {5e-324, std::chars_format::scientific, 766},
      {9.999999, std::chars_format::scientific, 3}};
  for (const auto& test : cases) {
    // The longest case needs 773 characters: one digit, the point, 766 decimals and e-324.
    char ours[800], standard[800];
    const auto a =
        c::FloatToChars(ours, ours + sizeof ours, test.value, test.format, test.precision);
    const auto b = std::to_chars(standard, standard + sizeof standard, test.value, test.format,
                                 test.precision);
    ASSERT_EQ(a.ec, std::errc{});
    EXPECT_EQ(std::string_view(ours, a.ptr), std::string_view(standard, b.ptr));
  }
  // Six digits do not fit into four characters, so an error must come back, not a shortened
  // number.
  char tiny[4];
  EXPECT_EQ(c::FloatToChars(tiny, tiny + sizeof tiny, 123456.0, std::chars_format::general, 15).ec,
            std::errc::value_too_large);
}

TEST(CharConv, ReadingStopsWhereTheStandardLibraryStopsAndRefusesWhatItRefuses) {
  // These are the places where strtod and from_chars differ. strtod would skip the leading space,
  // take the plus sign and read 0x10 as 16, while from_chars refuses the first two and stops after
  // the 0. An exponent without digits is left unread, so "1e+" yields 1 with length 1.
  const struct {
    std::string_view text;
    bool ok;
    size_t length;  // of what is read
    double value;
  } cases[] = {{"12.5", true, 4, 12.5}, {"-0.25e2", true, 7, -25}, {".5", true, 2, 0.5},
               {"5.", true, 2, 5},      {"1e", true, 1, 1},        {"1e+", true, 1, 1},
               {"3x", true, 1, 3},      {"0x10", true, 1, 0},      {"7,5", true, 1, 7},
               {"+1", false, 0, 0},     {" 1", false, 0, 0},       {"", false, 0, 0},
               {".", false, 0, 0},      {"-", false, 0, 0},        {"e5", false, 0, 0}};
  for (const auto& test : cases) {
    // No case has the value -1, so a result that was never written cannot pass for a right one,
    // not even where 0 is expected.
    double ours = -1, standard = -1;
    const char* first = test.text.data();
    const char* last = first + test.text.size();
    const auto a = c::FloatFromChars(first, last, ours);
    const auto b = std::from_chars(first, last, standard);
    EXPECT_EQ(a.ec == std::errc{}, test.ok) << test.text;
    EXPECT_EQ(b.ec == std::errc{}, test.ok) << "the standard library, on " << test.text;
    if (!test.ok)
      continue;
    EXPECT_EQ(static_cast<size_t>(a.ptr - first), test.length) << test.text;
    EXPECT_EQ(a.ptr, b.ptr) << test.text;
    EXPECT_EQ(ours, test.value) << test.text;
    EXPECT_EQ(ours, standard) << test.text;
  }
  // A double ends near 1.8e308 above and 4.9e-324 below. Both cases must be reported as out of
  // range, not quietly become infinity or zero.
  for (const std::string_view outside : {"1e999", "1e-999"}) {
    double ours = 0, standard = 0;
    const char* last = outside.data() + outside.size();
    EXPECT_EQ(c::FloatFromChars(outside.data(), last, ours).ec, std::errc::result_out_of_range);
    EXPECT_EQ(std::from_chars(outside.data(), last, standard).ec, std::errc::result_out_of_range);
  }
  float inf = 0;
  const std::string_view word = "-inf";
  EXPECT_EQ(c::FloatFromChars(word.data(), word.data() + word.size(), inf).ec, std::errc{});
  // isinf accepts either sign, so the sign is tested as well.
  EXPECT_TRUE(std::isinf(inf) && inf < 0);
}

}  // namespace
}  // namespace engine
