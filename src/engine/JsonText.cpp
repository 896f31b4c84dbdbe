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
std::string ParserReason(const nlohmann::json::exception& e) {
  std::string what = e.what();
  const size_t close = what.find("] ");
  what = close == std::string::npos ? what : what.substr(close + 2);
  const size_t colon = what.find(": ");
  return what.starts_with("parse error") && colon != std::string::npos ? what.substr(colon + 2)
                                                                       : what;
}

// A number too large for a double is refused without a position; its message quotes the
// number, which is found in the text instead.
size_t OffsetOfQuotedToken(std::string_view text, const std::string& message) {
  const size_t open = message.find('\'');
  const size_t close = message.rfind('\'');
  if (open == std::string::npos || close <= open + 1)
    return 0;
  const size_t at = text.find(std::string_view(message).substr(open + 1, close - open - 1));
  return at == std::string_view::npos ? 0 : at;
}

void Report(std::string_view text, std::string_view fileName, size_t offset,
            const std::string& reason, Log& log) {
  const TextPosition at = PositionOfOffset(text, offset);
  log.Error(std::string(fileName) + ":" + std::to_string(at.line) + ":" +
            std::to_string(at.column) + ": malformed JSON: " + reason);
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string_view fileName,
                                            Log& log) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // `byte` counts the characters read, the offending one included.
    Report(text, fileName, e.byte > 0 ? e.byte - 1 : 0, ParserReason(e), log);
  } catch (const nlohmann::json::exception& e) {
    const std::string reason = ParserReason(e);
    Report(text, fileName, OffsetOfQuotedToken(text, reason), reason, log);
  }
  return std::nullopt;
}

}  // namespace engine
