// The charts' lettering: a bitmap font of the printable ASCII characters, each 5 pixels wide on a
// 9-row cell (7 rows above the baseline, 2 for descenders), drawn at a whole-number scale.
// Characters outside printable ASCII show as '?'.
#pragma once

#include <array>
#include <string_view>

namespace mergefort {

struct BitmapFont {
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 9;
  static constexpr int kAdvance = 6;      // the glyph and one column of space
  static constexpr int kCapHeight = 7;    // rows above the baseline
  static constexpr int kLineHeight = 11;  // rows from one line's top to the next's

  // The rows of `c`, top first; bit 4 of each row is the leftmost pixel.
  static const std::array<unsigned char, kGlyphHeight>& Rows(char c);
  // Pixels from the first column of `text` to the last, at `scale`; 0 for no text.
  static int Width(std::string_view text, int scale);
};

}  // namespace mergefort
