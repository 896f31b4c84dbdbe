#include "platform/AttributionTracker.h"

#include "core/DebugTool.h"
#include "engine/SessionState.h"
#include "platform/ServiceSettings.h"

namespace mergefort {

namespace {
engine::SessionState<bool> started{false};
}  // namespace

bool AttributionTracker::Started() {
  return started;
}

void AttributionTracker::Awake() {
  // An empty key has been reported by the settings; the tracker stays off.
  if (ServiceSettings::Get().attributionKey.empty() || started)
    return;
  started = true;
  DebugTool::Log("attribution started");
}

}  // namespace mergefort
