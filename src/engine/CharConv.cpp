/*
 * Converts floating-point numbers to and from text, with results reported as std::to_chars and
 * std::from_chars do. Where the standard library has the floating-point versions, the outer
 * functions call them; otherwise they forward to c_conversions, which is built on snprintf, strtof
 * and strtod and is compiled either way. Its writers without a precision lengthen the text until
 * it reads back as the same float. Its readers measure the number first, then parse a copy of just
 * that part.
 */
#include "engine/CharConv.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace engine {

#if defined(__cpp_lib_to_chars)

// Without a precision, std::to_chars writes the shortest text that reads back as the same value,
// and no ending NUL.
std::to_chars_result FloatToChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}

std::to_chars_result FloatToFixedChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value, std::chars_format::fixed);
}

std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format,
                                  int precision) {
  return std::to_chars(first, last, value, format, precision);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

#else

std::to_chars_result FloatToChars(char* first, char* last, float value) {
  return c_conversions::FloatToChars(first, last, value);
}

std::to_chars_result FloatToFixedChars(char* first, char* last, float value) {
  return c_conversions::FloatToFixedChars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format,
                                  int precision) {
  return c_conversions::FloatToChars(first, last, value, format, precision);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return c_conversions::FloatFromChars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return c_conversions::FloatFromChars(first, last, value);
}

#endif

namespace c_conversions {

namespace {

// Copies the whole text or nothing, without an ending NUL. A negative length is how snprintf
// reports failure.
std::to_chars_result Copy(char* first, char* last, const char* text, int length) {
  if (length < 0 || length > last - first)
    return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(length));
  return {first + length, std::errc{}};
}

// The length of the decimal number at `first`, as std::from_chars reads one in general format.
size_t DecimalLength(const char* first, const char* last) {
  // Only a minus counts as a sign: "+1" gets length 0, and so do leading spaces.
  const char* p = first;
  if (p != last && *p == '-')
    ++p;
  // Matches a lower-case word in either case, and moves p past it only on a full match.
  auto word = [&](const char* w) {
    const size_t n = std::strlen(w);
    if (static_cast<size_t>(last - p) < n)
      return false;
    for (size_t i = 0; i < n; ++i) {
      if (std::tolower(static_cast<unsigned char>(p[i])) != w[i])
        return false;
    }
    p += n;
    return true;
  };
  // "infinity" has to come before "inf", or its last five letters would be left unread.
  if (word("infinity") || word("inf") || word("nan"))
    return static_cast<size_t>(p - first);
  const char* digits = p;
  while (p != last && std::isdigit(static_cast<unsigned char>(*p)))
    ++p;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && std::isdigit(static_cast<unsigned char>(*p)))
      ++p;
  }
  // At least one digit is needed: "" and "." give 0, while "5." and ".5" both give 2.
  if (p - digits == 0 || (p - digits == 1 && *digits == '.'))
    return 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e != last && (*e == '-' || *e == '+'))
      ++e;
    const char* exponent = e;
    while (e != last && std::isdigit(static_cast<unsigned char>(*e)))
      ++e;
    // An exponent counts only if it has digits: "1e+" has length 1, "1e+5" length 4.
    if (e != exponent)
      p = e;
  }
  return static_cast<size_t>(p - first);
}

// Reads the number at the start of the range; on either error value keeps what it held.
template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
  const size_t length = DecimalLength(first, last);
  if (length == 0)
    return {first, std::errc::invalid_argument};
  // Copying only the measured part also keeps strtof and strtod from taking forms they know but
  // from_chars does not: of "0x10" they see just "0".
  const std::string text(first, length);  // the C conversions want an ending NUL
  // The C library sets errno on a range error but does not clear it on success, so an old ERANGE
  // would be mistaken for this call's.
  errno = 0;
  char* end = nullptr;
  T parsed{};
  if constexpr (std::is_same_v<T, float>) {
    parsed = std::strtof(text.c_str(), &end);
  } else {
    parsed = std::strtod(text.c_str(), &end);
  }
  // The C library also says ERANGE of a subnormal result, which is a value all the same.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
    return {first + length, std::errc::result_out_of_range};
  value = parsed;
  // end points into the copy, so its offset is carried over to the caller's range.
  return {first + (end - text.c_str()), std::errc{}};
}

}  // namespace

// Tries 1 to 9 significant digits and keeps the first text that reads back equal: 0.1f stops at
// "0.1". Nine digits are enough for every finite float. NaN equals nothing, itself included, so it
// is accepted only at the last precision.
std::to_chars_result FloatToChars(char* first, char* last, float value) {
  char text[32];
  for (int precision = 1; precision <= std::numeric_limits<float>::max_digits10; ++precision) {
    const int length = std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (std::strtof(text, nullptr) == value ||
        precision == std::numeric_limits<float>::max_digits10)
      return Copy(first, last, text, length);
  }
  return {last, std::errc::value_too_large};
}

std::to_chars_result FloatToFixedChars(char* first, char* last, float value) {
  // Infinity and NaN have no decimals to count, and NaN would run through the whole loop without
  // ever comparing equal.
  if (!std::isfinite(value))
    return FloatToChars(first, last, value);
  // The digits after the point a float can need: its smallest subnormal has 149 of them.
  constexpr int kMostDecimals = 149;
  // Room for the longest case, a sign, "0." and 149 decimals, or 152 characters and the NUL. Large
  // floats are whole numbers of at most 39 digits and stop at no decimals.
  char text[200];
  // 0.75 is tried as "1", then "0.8", then "0.75", which reads back equal.
  for (int decimals = 0;; ++decimals) {
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    if (std::strtof(text, nullptr) == value || decimals == kMostDecimals)
      return Copy(first, last, text, length);
  }
}

std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format,
                                  int precision) {
  const char* pattern = format == std::chars_format::scientific ? "%.*e" : "%.*g";
  const int length =
      std::snprintf(first, static_cast<size_t>(last - first), pattern, precision, value);
  // snprintf writes straight into the caller's range and ends with a NUL, so the text must be
  // shorter than the range: five characters need six bytes. A length equal to the range means the
  // last character was cut off.
  if (length < 0 || length >= last - first)
    return {last, std::errc::value_too_large};
  return {first + length, std::errc{}};
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return Parse(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return Parse(first, last, value);
}

}  // namespace c_conversions

}  // namespace engine
