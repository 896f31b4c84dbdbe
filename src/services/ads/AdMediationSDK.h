// The wrapper of the ad-mediation service (our SimulatedAdNetwork): it turns the service's
// notices into one yes/no outcome per video. The outcome is decided when the video closes:
// rewarded if the reward notice came before, else not; a video that fails to show is not
// rewarded. The stored completion runs once per video, whichever notice ends it.
//
// Its frame hook is the service's main-thread delivery: the notices of a frame arrive there.
#pragma once

#include <functional>
#include <string>

#include "platform/BaseSDK.h"

namespace mergefort {

class AdMediationSDK : public BaseSDK {
 public:
  bool isInitialized = false;
  bool isRewarded = false;  // the service granted the reward of the video now showing
  std::function<void(bool rewarded)> onRewardVideoDismissed;

  [[nodiscard]] bool IsRewardedVideoReady() const;
  // Keeps `onFinished` for the video's end, clears isRewarded and asks the service for a video.
  void ShowRewardedVideo(std::function<void(bool rewarded)> onFinished);
  void OnInitializedEvent();
  void AddEvent();            // subscribes the notice handlers below to the service
  void RemoveEvent();         // and unsubscribes them
  void SetPause(bool pause);  // tells the service the app went to the background or came back

  void Start() override;   // OnInitializedEvent
  void Update() override;  // delivers the service's notices of this frame

  // The service's notices.
  void RewardedVideoAdRewardedEvent();
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAdShowFailedEvent(int code, const std::string& description);
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void ImpressionSuccessEvent();

 private:
  void Finish(bool rewarded);  // runs the kept completion once
};

}  // namespace mergefort
