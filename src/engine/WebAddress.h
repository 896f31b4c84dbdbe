// What the engine lets through to the device's browser: an https address of plain characters. A
// browser is handed the text as it stands, so anything that could be read as another scheme, an
// argument or a second address (spaces, quotes, angle brackets, backslashes, control characters,
// characters outside ASCII) is refused rather than escaped.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr size_t kMaxWebAddressLength = 2048;

// "https://" followed by a host of letters, digits, '-' and '.', an optional port, and an optional
// path, query or fragment of printable ASCII without the characters above.
[[nodiscard]] bool IsHttpsAddress(std::string_view url);

}  // namespace engine
