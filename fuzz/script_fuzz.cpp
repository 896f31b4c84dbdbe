// Reads arbitrary text as a script. A refusal starts with the number of a line the text has; an
// accepted script keeps its commands in line order, each on a line the text has. The parser has
// no printer, so an accepted script cannot be written back and compared.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "app/script/ScriptParser.h"

using mergefort::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const long lines = std::count(text.begin(), text.end(), '\n') + 1;
  const mergefort::Result<mergefort::script::Script> script = mergefort::script::ParseScript(text);
  if (!script.ok()) {
    const std::string& error = script.error();
    long line = 0;
    const auto [end, ec] = std::from_chars(error.data(), error.data() + error.size(), line);
    Check(ec == std::errc() && line >= 1 && line <= lines);
    const std::string_view rest(end, error.data() + error.size() - end);
    Check(rest.starts_with(": ") && rest.size() > 2);
    return 0;
  }
  int previous = 0;
  for (const mergefort::script::Statement& statement : script.value().statements) {
    Check(statement.line > previous && statement.line <= lines);
    previous = statement.line;
  }
  return 0;
}
