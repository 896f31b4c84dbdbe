/*
 * Turns the recorded analytics calls into a JSON array, one object per call, in the order the
 * recorder holds them.
 */
#include "analytics/AnalyticsEvent.h"
#include "app/GameSession.h"
#include "app/dump/Sections.h"

namespace mergefort {

nlohmann::json DumpAnalytics(GameSession&) {
  nlohmann::json calls = nlohmann::json::array();
  for (const AnalyticsCall& call : AnalyticsEvent::RecordedCalls()) {
    nlohmann::json entry = {{"kind", std::string(AnalyticsCallKindName(call.kind))},
                            {"name", call.name},
                            {"services", call.services}};
    // An empty value or parameter set leaves its key out altogether, so a reader must test for the
    // key before using it.
    if (!call.value.empty())
      entry["value"] = call.value;
    if (!call.parameters.empty())
      entry["parameters"] = call.parameters;
    calls.push_back(std::move(entry));
  }
  return calls;
}

}  // namespace mergefort
