// How a text is set: its size in pixels, its face, where it wraps and how wrapped lines align.
// The desktop's text cache and the page's canvas set text alike from it.
#pragma once

namespace mergefort::client {

// Font sizes asked for are kept within these: smaller would not read, larger would not fit.
inline constexpr int kMinTextSize = 4, kMaxTextSize = 240;

struct TextStyle {
  int size = 24;  // pixels
  bool bold = false;
  int wrapWidth = 0;                                               // pixels; 0: one line
  enum class Align { Left, Center, Right } align = Align::Center;  // of wrapped lines
  auto operator<=>(const TextStyle&) const = default;
};

}  // namespace mergefort::client
