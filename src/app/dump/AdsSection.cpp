/*
 * Reports the ad manager and the simulated ad network side by side. The manager's three answers
 * sit at the top level, and the network's status goes under "network".
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "platform/SimulatedAdNetwork.h"
#include "services/ads/ADManager.h"

namespace mergefort {

nlohmann::json DumpAds(GameSession&) {
  const SimulatedAdNetwork::Status network = SimulatedAdNetwork::CurrentStatus();
  // With no manager the first three keys read false, false and an empty string, not null; the
  // network part does not depend on it.
  const ADManager* ads = ADManager::Instance;
  return {{"ready", ads != nullptr && ads->IsReadyVideoAd()},
          {"videoOut", ads != nullptr && ads->isVideoOut()},
          {"requester", ads != nullptr ? ads->videoRequester() : std::string()},
          {"network",
           {{"available", network.available},
            {"loadLeft", network.loadLeft},
            {"showing", network.showing},
            {"videoLeft", network.videoLeft},
            {"shown", network.shown},
            {"pendingNotices", network.pendingNotices},
            {"paused", network.paused}}}};
}

}  // namespace mergefort
