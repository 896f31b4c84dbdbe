// JSON text as the data files hold it: parsed strictly (no comments, valid UTF-8), and reported,
// when malformed, as one error naming the file, the line and the column.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

class Log;

// The document in `text`, or none after logging "<fileName>:<line>:<column>: malformed JSON: ...".
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string_view fileName,
                                            Log& log);

struct TextPosition {
  int line = 1;    // 1-based
  int column = 1;  // 1-based, in bytes
};
// Where the byte at `offset` (0-based) of `text` is; offsets past the end point after the end.
TextPosition PositionOfOffset(std::string_view text, size_t offset);

}  // namespace engine
