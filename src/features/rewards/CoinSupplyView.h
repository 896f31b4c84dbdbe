// The gold supply the quick buy offers when gold is short: five minutes of the best runway income
// for 10 diamonds or a rewarded video. With too few diamonds it opens the shop's gold packs; a
// supply worth nothing (no cannon earning on the runway) is refused with a tip and costs nothing.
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

class CoinSupplyView : public ViewBase {
 public:
  bool isBuy = false;
  double rewardValue = 0;

  [[nodiscard]] std::string_view GetViewName() const override;
  void InitView() override;
  void OnRegisterEvent() override;
  using ViewBase::OnOpen;
  void OnOpen(const std::any& value) override;  // with the quick buy's CoinSupplyOffer
  void OnClose() override;
  void RefreshUI(double value);

  void OnViewVideoCallBack(const EventData& data);

 private:
  void OnDiamondClick();
  void OnVideoClick();
  [[nodiscard]] bool WorthSomething() const;  // else the tip
  void Pay();

  RewardedVideo video_{"CoinSupplyView"};
  engine::Ref<engine::Button> btnVideo, btnDiamond;
  engine::Ref<engine::Label> lblPrice, lblDes, lblGold;
};

}  // namespace mergefort
