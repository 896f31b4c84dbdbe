/*
 * Takes video requests from features, passes them to the ad wrapper held by SDKManager, and posts
 * each outcome as an OnViewVideo event. The requester's name and the video-out flag are set
 * together when a request is accepted and reset together when the wrapper reports back. While the
 * flag is set, further requests are turned away.
 */
#include "services/ads/ADManager.h"

#include "core/EventDispatcher.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/TemplateFields.h"
#include "services/ads/AdMediationSDK.h"
#include "services/ads/SDKManager.h"
#include "services/ads/VideoResult.h"

namespace mergefort {

void ADManager::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadString(fields, "sdkManager", &sdkManager, context);
}

void ADManager::Awake() {
  if (Instance != nullptr && Instance != this) {
    gameObject()->Destroy();
    // Leaving here keeps a duplicate from replacing Instance or making an SDKManager.
    return;
  }
  Instance.Set(this);
  if (SDKManager::Instance == nullptr && !sdkManager.empty())
    MakeSDKManager();
}

void ADManager::OnDestroy() {
  Instance.Clear(this);
}

void ADManager::MakeSDKManager() const {
  engine::Engine& e = engine::Engine::Get();
  // Beside the scene, as the services outlive it.
  engine::GameObject* made = e.resources().Instantiate(sdkManager, &e.root());
  if (made == nullptr) {
    e.log().Error("ADManager: no SDKManager template " + sdkManager);
    return;
  }
  made->SetName(std::string(kSDKManagerName));
}

AdMediationSDK* ADManager::Wrapper() {
  const SDKManager* manager = SDKManager::Instance;
  return manager != nullptr ? manager->adMediation.Get() : nullptr;
}

bool ADManager::IsReadyVideoAd() const {
  const AdMediationSDK* wrapper = Wrapper();
  return wrapper != nullptr && wrapper->IsRewardedVideoReady();
}

void ADManager::ShowVideoAD(std::string_view requester) {
  engine::Log& log = engine::Engine::Get().log();
  // Checked before requester_ is written, so a refused request cannot redirect the running video's
  // outcome to another asker.
  if (videoOut_) {
    log.Warning("ADManager: " + std::string(requester) + " asked for a video while " + requester_ +
                "'s is out; refused");
    return;
  }
  AdMediationSDK* wrapper = Wrapper();
  if (wrapper == nullptr) {
    log.Warning("ADManager: no ad wrapper; " + std::string(requester) + " gets no video");
    return;
  }
  requester_ = std::string(requester);
  // Both fields are set before the wrapper is called, so a completion that runs inside that call
  // finds the right requester and leaves the flag cleared.
  videoOut_ = true;
  // The completion can outlive this component, so it holds a Ref and tests it instead of capturing
  // a bare pointer.
  engine::Ref<ADManager> self(this);
  wrapper->ShowRewardedVideo([self](bool reward) {
    if (self)
      self->OnVideoFinished(reward);
  });
}

void ADManager::OnVideoFinished(bool reward) {
  // Cleared before the post: a listener may ask for the next video at once.
  VideoResult result{reward ? VideoCallBack::Reward : VideoCallBack::Fail, std::move(requester_)};
  // A moved-from string has unspecified content; clearing it keeps videoRequester empty while no
  // video is out.
  requester_.clear();
  videoOut_ = false;
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnViewVideo, std::move(result));
}

}  // namespace mergefort
