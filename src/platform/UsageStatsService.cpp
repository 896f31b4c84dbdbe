/*
 * Keeps one record per session of whether the service was started and with which options: Start
 * checks the key and fills the record, and the other calls only read it.
 */
#include "platform/UsageStatsService.h"

#include "engine/Engine.h"
#include "engine/SessionState.h"
#include "platform/ServiceSettings.h"

namespace mergefort {

namespace {

struct UsageStatsState {
  bool started = false;
  UsageStatsService::Options options;
};

engine::SessionState<UsageStatsState> state{UsageStatsState{}};

}  // namespace

bool UsageStatsService::Start(std::string_view apiKey, const Options& options) {
  if (!ServiceSettings::IsUsageStatsKey(apiKey)) {
    engine::Engine::Get().log().Error(
        "usage statistics not started: the key is not 20 capital letters and digits");
    return false;
  }
  // Flag and options are replaced together, so a later accepted start overwrites the earlier
  // options; a refused key has returned above and leaves the record as it was.
  state = UsageStatsState{true, options};
  return true;
}

bool UsageStatsService::Started() {
  return state.Get().started;
}

const UsageStatsService::Options& UsageStatsService::StartedWith() {
  return state.Get().options;
}

std::string_view UsageStatsService::LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Verbose:
      return "verbose";
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from an int.
  return "?";
}

}  // namespace mergefort
