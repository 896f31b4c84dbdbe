// An outside analytics service that takes named events with optional string parameters. The game
// talks to it only through AnalyticsEvent; desktop and headless runs use a recording stand-in.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace mergefort {

// Event parameters, by name. Ordered, so that anything that lists them lists them the same way.
using EventValues = std::map<std::string, std::string>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  [[nodiscard]] virtual std::string_view ServiceName() const = 0;
  virtual void SendEvent(std::string_view eventName, const EventValues& eventValues) = 0;
};

// The names under which the record of analytics calls lists the two services.
inline constexpr std::string_view kAttributionServiceName = "attribution";
inline constexpr std::string_view kUsageStatsServiceName = "usageStats";

}  // namespace mergefort
