/*
 * Decides whether a text is a plain https address by cutting it into scheme, host, port and tail
 * and testing each against a short list of allowed characters. It only answers yes or no and never
 * changes the text.
 */
#include "engine/WebAddress.h"

namespace engine {

namespace {

constexpr std::string_view kScheme = "https://";

bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

bool IsPathChar(char c) {
  // Where char is signed, bytes above 127 are negative and fail the first test; where it is
  // unsigned, they fail the second.
  if (c <= ' ' || c > '~')
    return false;  // controls, space, DEL and everything outside ASCII
  switch (c) {
    case '"':
    case '\'':
    case '`':
    case '<':
    case '>':
    case '\\':
    case '{':
    case '}':
    case '|':
    case '^':
      return false;
    default:
      return true;
  }
}

bool IsPort(std::string_view digits) {
  if (digits.empty() || digits.size() > 5)
    return false;
  for (char c : digits) {
    if (c < '0' || c > '9')
      return false;
  }
  return true;
}

}  // namespace

bool IsHttpsAddress(std::string_view url) {
  if (url.size() > kMaxWebAddressLength || !url.starts_with(kScheme))
    return false;
  std::string_view rest = url.substr(kScheme.size());
  const size_t hostEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, hostEnd);
  const std::string_view tail = hostEnd == std::string_view::npos ? "" : rest.substr(hostEnd);
  // Splits at the first colon, so "user:pw@host" leaves "pw@host" as the port, which IsPort
  // refuses. A bare "host:" fails too, as its port is empty.
  if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
    if (!IsPort(authority.substr(colon + 1)))
      return false;
    authority = authority.substr(0, colon);
  }
  // No user information ("user@host" hides the real host) and no empty labels.
  if (authority.empty() || authority.front() == '.' || authority.back() == '.' ||
      authority.find("..") != std::string_view::npos)
    return false;
  for (char c : authority) {
    if (!IsHostChar(c))
      return false;
  }
  for (char c : tail) {
    if (!IsPathChar(c))
      return false;
  }
  return true;
}

}  // namespace engine
