/*
 * Writes every stored preference with its type beside its value, so an int 1 and a string "1" stay
 * distinct.
 */
#include <string>

#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "engine/NumberText.h"
#include "engine/Prefs.h"

namespace mergefort {

namespace {

nlohmann::json PrefToJson(const engine::PrefValue& value) {
  if (const int* i = std::get_if<int>(&value))
    return {{"type", "int"}, {"value", *i}};
  // A bare float would be widened to double, and 0.1f would print as 0.10000000149011612;
  // ShortestDecimal avoids that noise.
  if (const float* f = std::get_if<float>(&value))
    return {{"type", "float"}, {"value", engine::ShortestDecimal(*f)}};
  // The last alternative is taken without a test: a further type added to PrefValue would make
  // std::get throw here.
  return {{"type", "string"}, {"value", std::get<std::string>(value)}};
}

}  // namespace

nlohmann::json PrefsToJson(const engine::Prefs& prefs) {
  // Starting from an object makes empty prefs give {} and not null.
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : prefs.entries())
    out[key] = PrefToJson(value);
  return out;
}

nlohmann::json DumpPrefs(GameSession& session) {
  return PrefsToJson(session.engine().prefs());
}

}  // namespace mergefort
