#include "ui/FixedFormat.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/CharConv.h"

namespace mergefort {

namespace {

constexpr int kSignificantDigits = 15;
// Two digits more than we keep are enough to round correctly unless they read "50"; only then
// is the exact expansion needed (at most 767 significant digits for a double).
constexpr int kProbePrecision = kSignificantDigits + 1;
constexpr int kExactPrecision = 766;

// A non-negative decimal 0.d1d2d3... x 10^pointPos; no digits means zero. The digits live in the
// value itself: amounts are formatted every frame a counter runs.
struct Decimal {
  std::array<char, kExactPrecision + 2> digits{};  // every digit to_chars writes, and a carry
  int count = 0;
  int pointPos = 0;
};

// The digits of `magnitude` (> 0) as std::to_chars writes them in scientific notation with
// `precision` digits after the point, correctly rounded.
Decimal ScientificDigits(double magnitude, int precision) {
  std::array<char, kExactPrecision + 16> buffer;  // to_chars writes what is read
  const auto result = engine::FloatToChars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                           std::chars_format::scientific, precision);
  assert(result.ec == std::errc{});
  const std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
  const size_t e = text.find('e');
  Decimal d;
  for (char c : text.substr(0, e)) {
    if (c != '.')
      d.digits[static_cast<size_t>(d.count++)] = c;
  }
  std::string_view exponent = text.substr(e + 1);
  if (!exponent.empty() && exponent.front() == '+')
    exponent.remove_prefix(1);
  int exp10 = 0;
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), exp10);
  d.pointPos = exp10 + 1;
  return d;
}

// Adds one unit of the last digit, carrying into a new leading digit when all are 9.
void IncrementLastDigit(Decimal& d) {
  for (int i = d.count - 1; i >= 0; --i) {
    char& digit = d.digits[static_cast<size_t>(i)];
    if (digit != '9') {
      ++digit;
      return;
    }
    digit = '0';
  }
  std::copy_backward(d.digits.begin(), d.digits.begin() + d.count, d.digits.begin() + d.count + 1);
  d.digits[0] = '1';
  ++d.count;
  ++d.pointPos;
}

// Keeps the first `keep` digits (none when negative), rounding halves away from zero.
void RoundToDigits(Decimal& d, int keep) {
  if (keep >= d.count)
    return;
  if (keep < 0) {
    d = Decimal{};
    return;
  }
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.count = keep;
  if (up)
    IncrementLastDigit(d);
  while (d.count > 0 && d.digits[static_cast<size_t>(d.count - 1)] == '0')
    --d.count;
  if (d.count == 0)
    d = Decimal{};
}

Decimal SignificantDigits(double magnitude) {
  if (magnitude == 0)
    return Decimal{};
  Decimal d = ScientificDigits(magnitude, kProbePrecision);
  if (d.digits[kSignificantDigits] == '5' && d.digits[kSignificantDigits + 1] == '0')
    d = ScientificDigits(magnitude, kExactPrecision);
  RoundToDigits(d, kSignificantDigits);
  return d;
}

char DigitAt(const Decimal& d, int index) {
  return index >= 0 && index < d.count ? d.digits[static_cast<size_t>(index)] : '0';
}

std::string Render(const Decimal& d, bool negative, int decimals) {
  std::string text;
  if (negative && d.count > 0)
    text.push_back('-');
  if (d.pointPos <= 0)
    text.push_back('0');
  for (int i = 0; i < d.pointPos; ++i)
    text.push_back(DigitAt(d, i));
  if (decimals > 0) {
    text.push_back('.');
    for (int i = 0; i < decimals; ++i)
      text.push_back(DigitAt(d, d.pointPos + i));
  }
  return text;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
  if (std::isnan(value))
    return "NaN";
  if (std::isinf(value))
    return value > 0 ? "Infinity" : "-Infinity";
  decimals = std::max(decimals, 0);
  Decimal d = SignificantDigits(std::fabs(value));
  RoundToDigits(d, d.pointPos + decimals);
  return Render(d, std::signbit(value), decimals);
}

}  // namespace mergefort
