// The game's only road to rewarded videos. Features ask it whether a video is ready and to show
// one, naming themselves; the outcome comes back as the event OnViewVideo, whose VideoResult names
// the asker, so that only the asker pays. One video is out at a time.
//
// It exists once: a second copy destroys its object. When the scene holds no SDKManager it makes
// one from its template "sdkManager", named "SDKManager", beside the scene.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/SessionState.h"

namespace mergefort {

class AdMediationSDK;

class ADManager : public engine::Component {
 public:
  static inline engine::SceneInstance<ADManager> Instance;
  static constexpr std::string_view kSDKManagerName = "SDKManager";

  std::string sdkManager;  // the SDKManager template's resource path; empty: none is made

  [[nodiscard]] bool IsReadyVideoAd() const;  // the ad service has a video to show
  [[nodiscard]] bool CheckIsReadyVideoAd() const { return IsReadyVideoAd(); }
  // Shows a video for `requester`; OnViewVideo reports how it ended. Refused, with a warning and
  // no outcome, while another video is out or when there is no ad wrapper.
  void ShowVideoAD(std::string_view requester);
  void OnVideoFinished(bool reward);  // posts OnViewVideo for the asker of the video out
  // The asker of the video out; empty when none is.
  [[nodiscard]] const std::string& videoRequester() const { return requester_; }
  [[nodiscard]] bool isVideoOut() const { return videoOut_; }

  void Awake() override;
  void OnDestroy() override;
  // Key "sdkManager": the template path.
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  [[nodiscard]] static AdMediationSDK* Wrapper();
  void MakeSDKManager() const;

  std::string requester_;
  bool videoOut_ = false;
};

}  // namespace mergefort
