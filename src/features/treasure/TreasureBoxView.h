// The treasure box's dialog: one of three rewards, drawn at every opening with weights that depend
// on how many merge cells are free — golden dragon eggs (type 1), diamonds (type 2) or three boosts
// (type 3) — paid after a rewarded video or, for the eggs and the boosts, for 10 diamonds. Closing
// without paying forfeits the box.
//
// A free-cell count with no row of its own takes the nearest row below it; with none, or with
// weights that give nothing to draw, the box offers the diamonds (the table fault is logged).
//
// Template: "Content/GroupBox", "Content/GroupDiamond", "Content/GroupBuff", "Content/btnVideo",
// "Content/btnDiamond" with "Content/btnDiamond/lblPrice", and "Content/btnClose".
#pragma once

#include <any>
#include <string_view>

#include "core/EventData.h"
#include "engine/Ref.h"
#include "services/ads/RewardedVideo.h"
#include "ui/ViewBase.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace mergefort {

class TreasureBoxView : public ViewBase {
 public:
  static constexpr int kBox = 1, kDiamonds = 2, kBuff = 3;  // the reward types
  static constexpr int kEggs = 3;
  static constexpr int kDiamondReward = 10;
  static constexpr int kBoostSeconds = 300;
  // A draw lists every type as often as its weight; weights beyond this sum are a table fault.
  static constexpr int kMaxWeightSum = 100000;

  int rewardType = 0;  // drawn at the opening

  [[nodiscard]] std::string_view GetViewName() const override;
  void InitView() override;
  void OnRegisterEvent() override;
  using ViewBase::OnOpen;
  void OnOpen() override;
  void OnClose() override;

  // The reward type for that many free merge cells (see above).
  [[nodiscard]] static int GetRewardType(int freeCells);
  void OnBtnVideoClick();
  void OnBtnDiamondClick();
  void OnViewVideoCallBack(const EventData& data);
  void GetReward();  // pays rewardType, then closes

 private:
  [[nodiscard]] static int FreeCells();

  RewardedVideo video_{"TreasureBoxView"};
  engine::Ref<engine::GameObject> groupBox, groupDiamond, groupBuff;
  engine::Ref<engine::Button> btnVideo, btnDiamond, btnClose;
  engine::Ref<engine::Label> lblPrice;
};

}  // namespace mergefort
