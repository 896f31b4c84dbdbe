// UTF-8 checks for text that comes from outside: table files and their sources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace mergefort {

// Whether every byte is below 0x80; eight at a time, inline: most table texts are short names.
// The last bytes are read as one word that overlaps the words before it (or, in a text shorter
// than a word, as two overlapping halves or single bytes), never one by one.
[[nodiscard, gnu::always_inline]] inline bool IsAscii(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  const auto word = [&](size_t at, auto sample) {
    std::memcpy(&sample, text.data() + at, sizeof(sample));
    return static_cast<uint64_t>(sample);
  };
  const size_t size = text.size();
  uint64_t seen = 0;
  if (size >= 8) {
    for (size_t pos = 0; pos + 8 < size; pos += 8)
      seen |= word(pos, uint64_t{});
    seen |= word(size - 8, uint64_t{});
  } else if (size >= 4) {
    seen = word(0, uint32_t{}) | word(size - 4, uint32_t{});
  } else if (size > 0) {
    seen = word(0, uint8_t{}) | word(size / 2, uint8_t{}) | word(size - 1, uint8_t{});
  }
  return (seen & kHighBits) == 0;
}

// The byte offset of the first byte that is not part of a well-formed UTF-8 sequence, or none.
[[nodiscard]] std::optional<size_t> FindInvalidUtf8(std::string_view text);
// The text with each ill-formed sequence replaced by U+FFFD, as a UTF-8 decoder reads it.
[[nodiscard]] std::string ToValidUtf8(std::string_view text);

}  // namespace mergefort
