// Game times as a reader of a study's tables and charts takes them in.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace mergefort::sim {

// "45 s", "12 min 30 s", "2 h 05 min".
std::string ShortDuration(double seconds);
// The same for a report's time, which is null where too few runs got there: "-".
std::string DurationCell(const nlohmann::json& seconds);

}  // namespace mergefort::sim
