/*
 * Turns the ad network's separate notices into a single call of the completion stored by
 * ShowRewardedVideo. A reward notice only raises isRewarded; the close or show-failure notice that
 * follows hands the result to Finish, which empties the stored completion before running it.
 * Notices reach the handlers through the subscription made by AddEvent, and Update drives their
 * delivery. Start does not subscribe, so AddEvent has to be called separately before a video can
 * report its end.
 */
#include "services/ads/AdMediationSDK.h"

#include <utility>

#include "analytics/AnalyticsEvent.h"
#include "core/DebugTool.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "platform/SimulatedAdNetwork.h"

namespace mergefort {

bool AdMediationSDK::IsRewardedVideoReady() const {
  return SimulatedAdNetwork::IsRewardedVideoAvailable();
}

void AdMediationSDK::ShowRewardedVideo(std::function<void(bool rewarded)> onFinished) {
  // A completion still waiting is replaced without being run; ADManager avoids this by letting one
  // video out at a time.
  onRewardVideoDismissed = std::move(onFinished);
  // Cleared for each video, or a reward granted for the previous one would make this one count as
  // rewarded when closed early.
  isRewarded = false;
  SimulatedAdNetwork::ShowRewardedVideo();
}

void AdMediationSDK::OnInitializedEvent() {
  DebugTool::Log("OnInitializedEvent sucess!");
  isInitialized = true;
}

void AdMediationSDK::AddEvent() {
  engine::Ref<AdMediationSDK> self(this);
  // The component's address identifies the subscription, and RemoveEvent passes the same one. Each
  // handler tests its Ref first, so a notice that arrives after the component is gone is ignored.
  SimulatedAdNetwork::Subscribe(this,
                                {
                                    .rewarded =
                                        [self] {
                                          if (self)
                                            self->RewardedVideoAdRewardedEvent();
                                        },
                                    .closed =
                                        [self] {
                                          if (self)
                                            self->RewardedVideoAdClosedEvent();
                                        },
                                    .showFailed =
                                        [self](int code, const std::string& description) {
                                          if (self)
                                            self->RewardedVideoAdShowFailedEvent(code, description);
                                        },
                                    .availabilityChanged =
                                        [self](bool available) {
                                          if (self)
                                            self->RewardedVideoAvailabilityChangedEvent(available);
                                        },
                                    .impression =
                                        [self] {
                                          if (self)
                                            self->ImpressionSuccessEvent();
                                        },
                                });
}

void AdMediationSDK::RemoveEvent() {
  SimulatedAdNetwork::Unsubscribe(this);
}

void AdMediationSDK::SetPause(bool pause) {
  SimulatedAdNetwork::OnApplicationPause(pause);
}

void AdMediationSDK::Start() {
  OnInitializedEvent();
}

void AdMediationSDK::Update() {
  SimulatedAdNetwork::Deliver(engine::Engine::Get().time().unscaledDeltaTime);
}

void AdMediationSDK::RewardedVideoAdRewardedEvent() {
  DebugTool::Log("RewardedVideoAdRewardedEvent");
  // Nothing is paid yet: reward then close finishes with true, close alone with false. A reward
  // notice arriving after the close changes no outcome, and the next ShowRewardedVideo clears the
  // flag.
  isRewarded = true;
}

void AdMediationSDK::RewardedVideoAdClosedEvent() {
  DebugTool::Log("RewardedVideoAdClosedEvent");
  // A close with no video waiting (a second notice for one video) counts nothing.
  if (!onRewardVideoDismissed)
    return;
  // Copied before Finish because the completion may start another video at once, which resets
  // isRewarded; the analytics test below still needs this video's result.
  const bool rewarded = isRewarded;
  Finish(rewarded);
  if (rewarded)
    AnalyticsEvent::SendEvent("Sum_Reward");
}

void AdMediationSDK::RewardedVideoAdShowFailedEvent(int code, const std::string& description) {
  DebugTool::Log("RewardedVideoAdShowFailedEvent code:" + std::to_string(code) +
                 " description:" + description);
  // A reward notice received before the failure is discarded, so a failed video ends unrewarded.
  isRewarded = false;
  Finish(false);
}

void AdMediationSDK::RewardedVideoAvailabilityChangedEvent(bool available) {
  DebugTool::Log(std::string("RewardedVideoAvailabilityChangedEvent available:") +
                 (available ? "true" : "false"));
}

void AdMediationSDK::ImpressionSuccessEvent() {
  DebugTool::Log("ImpressionSuccessEvent");
}

void AdMediationSDK::Finish(bool rewarded) {
  // Taken before it runs: a second notice for the same video (a close after a failure) finds
  // nothing to call, so one video has one outcome.
  std::function<void(bool)> finished = std::exchange(onRewardVideoDismissed, nullptr);
  // The field is already empty here, so a completion that calls ShowRewardedVideo again can store
  // its successor without losing it.
  if (finished)
    finished(rewarded);
}

}  // namespace mergefort
