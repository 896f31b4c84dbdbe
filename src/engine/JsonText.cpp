#include "engine/JsonText.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace engine {

TextPosition PositionOfOffset(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  TextPosition at;
  at.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
  const size_t lineStart = before.rfind('\n');
  at.column =
      1 + static_cast<int>(lineStart == std::string_view::npos ? offset : offset - lineStart - 1);
  return at;
}

namespace {

// The parser's own text after its "[json.exception...] parse error at line L, column C: " prefix,
// since we print the position ourselves.
std::string ParserReason(const nlohmann::json::parse_error& e) {
  std::string what = e.what();
  const size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string_view fileName,
                                            Log& log) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // `byte` counts the characters read, the offending one included.
    const TextPosition at = PositionOfOffset(text, e.byte > 0 ? e.byte - 1 : 0);
    log.Error(std::string(fileName) + ":" + std::to_string(at.line) + ":" +
              std::to_string(at.column) + ": malformed JSON: " + ParserReason(e));
    return std::nullopt;
  }
}

}  // namespace engine
