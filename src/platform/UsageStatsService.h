// The stand-in for the usage-statistics service (crash reports, remote logs and its own side of
// push messaging). Nothing leaves the machine: it keeps whether and how it was started, for the
// state dump. Its named events arrive through AnalyticsEvent, like the real service's.
#pragma once

#include <string_view>

namespace mergefort {

class UsageStatsService {
 public:
  enum class LogLevel { Verbose, Debug, Info, Warning, Error };

  struct Options {
    bool crashReporting = false;
    bool logging = false;
    LogLevel logLevel = LogLevel::Error;
    bool messaging = false;
  };

  // Starts the service for this session; false, with an error logged, when the key is not a
  // usage-statistics key (20 capital letters and digits). The key is neither logged nor kept.
  static bool Start(std::string_view apiKey, const Options& options);
  [[nodiscard]] static bool Started();
  [[nodiscard]] static const Options& StartedWith();  // the defaults before a start
  [[nodiscard]] static std::string_view LogLevelName(LogLevel level);
};

}  // namespace mergefort
