/*
 * Reports the simulated outside world: ads, video outcome and messaging from the session's
 * platform state, but network reachability from the engine.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"

namespace mergefort {

nlohmann::json DumpPlatform(GameSession& session) {
  const PlatformState& platform = session.platform();
  return {{"ads", platform.adsAvailable},
          {"video", VideoOutcomeName(platform.videoOutcome)},
          {"network", session.engine().internetReachable},
          {"messaging", platform.messagingAvailable}};
}

}  // namespace mergefort
