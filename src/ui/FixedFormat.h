// The game's fixed-point number text: a value is first taken to 15 significant decimal digits and
// then rounded to the wanted number of decimals, halves away from zero, with "." as the decimal
// point whatever the locale. The two roundings are done on decimal digits, so the text depends
// only on the double's exact value.
#pragma once

#include <string>

namespace mergefort {

// `decimals` digits after the point (none and no point for 0). A value that rounds to zero is
// "0" (no minus sign); NaN and the infinities give "NaN", "Infinity" and "-Infinity".
[[nodiscard]] std::string FormatFixed(double value, int decimals);

}  // namespace mergefort
