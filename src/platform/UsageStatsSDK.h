// The wrapper of the usage-statistics service, started by the service manager (its slot
// "usageStats"). The key comes from the settings (platform/ServiceSettings.h) when it starts.
#pragma once

#include <string>

#include "platform/BaseSDK.h"

namespace mergefort {

class UsageStatsSDK : public BaseSDK {
 public:
  // Starts the service with crash reporting, the most verbose logging and messaging on. Without
  // a usable key in the settings it stays off (the settings have said why).
  void InitUsageStats();

 private:
  std::string usageStatsKey;  // held in memory only, never logged or shown
};

}  // namespace mergefort
