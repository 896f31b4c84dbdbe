/*
 * Connects one view to the shared OnViewVideo event and the ad manager under a fixed requester
 * name. Request passes that name along, and OutcomeOf compares it with the one in the event, so
 * views listening at the same time can tell their videos apart.
 */
#include "services/ads/RewardedVideo.h"

#include "config/GameConfig.h"
#include "core/EventDispatcher.h"
#include "services/ads/ADManager.h"
#include "services/ads/VideoResult.h"
#include "services/tips/TipsView.h"

namespace mergefort {

void ShowNoAD() {
  TipsView::ShowTips(GameConfig::Tip_NoMoreViedo);  // the banner plays "error_Tips"
}

void RewardedVideo::Listen(EventHandler handler) {
  if (handler_)
    return;
  EventDispatcher::Instance().AddListenerTrigger(EventNameList::OnViewVideo, handler);
  // The handler is kept because removal needs it, and its presence marks the listener as
  // registered.
  handler_ = handler;
}

void RewardedVideo::StopListening() {
  if (!handler_)
    return;
  EventDispatcher::Instance().RemoveListenerTrigger(EventNameList::OnViewVideo, *handler_);
  handler_.reset();
}

bool RewardedVideo::Request() const {
  ADManager* ads = ADManager::Instance;
  if (ads == nullptr || !ads->IsReadyVideoAd()) {
    ShowNoAD();
    return false;
  }
  ads->ShowVideoAD(requester_);
  return true;
}

std::optional<VideoCallBack> RewardedVideo::OutcomeOf(const EventData& data) const {
  const VideoResult* result = data.TryAs<VideoResult>();
  if (result == nullptr || result->requester != requester_)
    return std::nullopt;
  return result->callBack;
}

}  // namespace mergefort
