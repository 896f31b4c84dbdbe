// Text in double quotes, as the programs' error messages name a flag, a path or a script word.
#pragma once

#include <string>
#include <string_view>

namespace mergefort {

[[nodiscard]] inline std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace mergefort
