/*
 * Takes the key from the settings and hands it, with a fixed set of options, to the service, and
 * logs a start only when the service accepts the key.
 */
#include "platform/UsageStatsSDK.h"

#include "core/DebugTool.h"
#include "platform/ServiceSettings.h"
#include "platform/UsageStatsService.h"

namespace mergefort {

void UsageStatsSDK::InitUsageStats() {
  usageStatsKey = ServiceSettings::Get().usageStatsKey;
  if (usageStatsKey.empty())
    return;
  UsageStatsService::Options options;
  options.crashReporting = true;
  options.logging = true;
  options.logLevel = UsageStatsService::LogLevel::Verbose;
  options.messaging = true;
  if (UsageStatsService::Start(usageStatsKey, options))
    DebugTool::Log("usage statistics started");
}

}  // namespace mergefort
