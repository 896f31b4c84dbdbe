// UTF-8 checks for text that comes from outside: table files and their sources.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mergefort {

// The byte offset of the first byte that is not part of a well-formed UTF-8 sequence, or none.
[[nodiscard]] std::optional<size_t> FindInvalidUtf8(std::string_view text);
// The text with each ill-formed sequence replaced by U+FFFD, as a UTF-8 decoder reads it.
[[nodiscard]] std::string ToValidUtf8(std::string_view text);

}  // namespace mergefort
