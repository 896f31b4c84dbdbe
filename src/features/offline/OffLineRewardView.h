// The gold earned while the game was away (ten minutes or more): collect it, or watch a rewarded
// video to double it. Only the close pays, once per opening, and the amount stays owed in the
// save (PendingRewards) until then: a quit or a kill while the dialog shows brings it back at the
// next start, and gold earned meanwhile is added to what it shows, never put in its place.
#pragma once

#include <any>
#include <string_view>

#include "core/EventData.h"
#include "engine/Ref.h"
#include "services/ads/RewardedVideo.h"
#include "ui/ViewBase.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace mergefort {

class OffLineRewardView : public ViewBase {
 public:
  double rewardValue = 0;      // paid when the dialog closes
  bool isRewardVideo = false;  // the video button was the last choice

  [[nodiscard]] std::string_view GetViewName() const override;
  void InitView() override;
  void OnRegisterEvent() override;
  void OnOpen() override;
  void OnOpen(const std::any& value) override;  // with the amount owed (a double)
  void OnClose() override;
  void RefreshUI(double value);

  void OnViewVideoCallBack(const EventData& data);

 private:
  void OnClaimClick();
  void OnMovieClick();

  RewardedVideo video_{"OffLineRewardView"};
  engine::Ref<engine::Button> btnClose, btnClaim, btnMovie;
  engine::Ref<engine::Label> lblGold, lblDesc;
};

}  // namespace mergefort
