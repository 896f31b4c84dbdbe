#include <charconv>
#include <cstdlib>
#include <string>

#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "engine/Prefs.h"

namespace mergefort {

namespace {

// A stored float as the shortest decimal that reads back as the same float, so that 0.1f dumps
// as 0.1 rather than 0.10000000149011612.
double ShortestDecimal(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
  *end = '\0';
  return ec == std::errc{} ? std::strtod(text, nullptr) : static_cast<double>(value);
}

nlohmann::json PrefToJson(const engine::PrefValue& value) {
  if (const int* i = std::get_if<int>(&value))
    return {{"type", "int"}, {"value", *i}};
  if (const float* f = std::get_if<float>(&value))
    return {{"type", "float"}, {"value", ShortestDecimal(*f)}};
  return {{"type", "string"}, {"value", std::get<std::string>(value)}};
}

}  // namespace

nlohmann::json PrefsToJson(const engine::Prefs& prefs) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : prefs.entries())
    out[key] = PrefToJson(value);
  return out;
}

nlohmann::json DumpPrefs(GameSession& session) {
  return PrefsToJson(session.engine().prefs());
}

}  // namespace mergefort
