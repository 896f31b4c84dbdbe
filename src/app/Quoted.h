// Text in double quotes, as the programs' error messages name a flag, a path or a script word.
#pragma once

#include <string>
#include <string_view>

namespace mergefort {

[[nodiscard]] inline std::string Quoted(std::string_view text) {
  // Appended, not added to a text literal: GCC 12 warns falsely about that form once inlined.
  std::string quoted(1, '"');
  quoted.append(text).push_back('"');
  return quoted;
}

}  // namespace mergefort
