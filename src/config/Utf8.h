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
[[nodiscard]] inline bool IsAscii(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  uint64_t seen = 0;
  size_t pos = 0;
  for (; pos + 8 <= text.size(); pos += 8) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + pos, 8);
    seen |= word;
  }
  for (; pos < text.size(); ++pos)
    seen |= static_cast<unsigned char>(text[pos]);
  return (seen & kHighBits) == 0;
}

// The byte offset of the first byte that is not part of a well-formed UTF-8 sequence, or none.
[[nodiscard]] std::optional<size_t> FindInvalidUtf8(std::string_view text);
// The text with each ill-formed sequence replaced by U+FFFD, as a UTF-8 decoder reads it.
[[nodiscard]] std::string ToValidUtf8(std::string_view text);

}  // namespace mergefort
