// Floating-point numbers to and from text in the C locale: std::to_chars and std::from_chars
// where the standard library has them for floating point, else the C library's conversions made
// to behave the same (the browser build's older libc++ has them for integers only). The results
// read back as the same value either way; only the written form of a float's shortest text may
// differ between the two (fixed or exponent form).
#pragma once

#include <charconv>

namespace engine {

// The shortest text that reads back as `value`.
std::to_chars_result FloatToChars(char* first, char* last, float value);
// The same never in exponent form: 90, 12.5, 1000000.
std::to_chars_result FloatToFixedChars(char* first, char* last, float value);
// As printf's %.{precision}g (general) or %.{precision}e (scientific) write it.
std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format,
                                  int precision);
// A decimal number at the start of [first, last): an optional '-', digits with an optional point
// and exponent, or "inf" / "nan"; no leading space, '+' or hexadecimal.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

// The same made of the C library's conversions: what the functions above are where the standard
// library lacks them, built everywhere so that it is tested against the standard library.
namespace c_conversions {
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToFixedChars(char* first, char* last, float value);
std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format,
                                  int precision);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
}  // namespace c_conversions

}  // namespace engine
