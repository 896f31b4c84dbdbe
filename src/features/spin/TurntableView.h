// The spin wheel, a page of the menu screen. Five spins a day are paid by a rewarded video, after
// that a spin costs 10 diamonds. A spin draws its reward first (the very first spin always the 20
// diamonds), keeps it as the pending reward, and only then turns the wheel until it rests with the
// pointer over that segment; the reward dialog that follows pays it. A quit at any moment before
// that leaves the reward pending for the next start to pay.
//
// Template (below the page object): "btnClose", "btnInfo", the turning "Wheel" (with a Panel)
// holding the six segments "Wheel/Reward1" to "Reward6" (TurntableRewardItem, in wheel order),
// the lights "Lights/Point1" ... (TurntablePoint), "lblCount", "btnVideo", "btnDiamond" with
// "btnDiamond/lblPrice", and the odds panel "GroupInfo" with "GroupInfo/grid" and
// "GroupInfo/btnInfoClose". Fields: roundStartSpeedConfig, roundAddSpeedConfig, roundSpeedConfig
// (degrees per frame), pointCount1, pointCount2, pegCount (the pegs that click past the pointer).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "features/menu/MenuViewBase.h"
#include "features/spin/TurntableLights.h"
#include "features/spin/TurntableMotion.h"
#include "services/ads/RewardedVideo.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace mergefort {

class TurntableRewardItem;
class SpinInfoItem;

class TurntableView : public MenuViewBase {
 public:
  static constexpr float kRewardDelay = 1.7f;  // from the stop to the reward dialog

  TurntableMotion::Speeds speeds;  // the editor-set roundStartSpeed/AddSpeed/Speed configs
  int pegCount = 12;
  std::vector<engine::Ref<TurntableRewardItem>> turntableRewards;
  TurntableLights lights;
  TurntableMotion motion;
  int rewardID = 0;  // the reward of the current or last spin; 0 when none
  bool isRewardVedio = false;

  [[nodiscard]] MenuViewType ViewType() const override { return MenuViewType::Spin; }
  [[nodiscard]] std::optional<Function> UnlockFunction() const override { return Function::Spin; }

  void InitView(MenuView& menu) override;
  void RegisterEvent() override;
  void Open() override;
  void Close() override;
  void OnBtnCloseClick() override;
  void OnViewVideo(const EventData& data) override;

  void OnBtnVideoClick();
  void DoReward();  // a video spin was earned
  void OnBtnDiamondClick();
  void OnBtnInfoClick();
  void OnBtnInfoCloseClick();
  void OnBtnRewardClick();  // the reward dialog's confirm

  // Why a spin of that kind cannot be drawn or shown (the table, or the segments' windows); empty
  // when it can.
  [[nodiscard]] std::string SpinError(bool isVideo) const;
  // A spin is drawn and not yet paid from this page (turning, waiting for its dialog, or in it).
  [[nodiscard]] bool busy() const { return busy_; }
  [[nodiscard]] const TurntableRewardItem* TargetSegment() const;
  [[nodiscard]] const RewardedVideo& video() const { return video_; }

  void Update() override;  // the motion and the lights
  // Keys "roundStartSpeedConfig", "roundAddSpeedConfig", "roundSpeedConfig", "pointCount1",
  // "pointCount2", "pegCount".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  // Draws the reward (validated first: a table that cannot draw takes nothing), stores it as
  // pending and switches touch input off; none when no spin can start.
  std::optional<int> GetRewardID(bool isVideo);
  void FillSegments();  // segment i shows the table's row i
  void StartRotate();
  void ShowWheelRotation();
  void OnStopped();
  void ShowRewardDialog();
  void RefreshButtons();
  void ClearInfoLines();

  RewardedVideo video_{"TurntableView"};
  bool busy_ = false;
  int lastPeg_ = 0;
  engine::Ref<engine::Button> btnInfo, btnVideo, btnDiamond, btnInfoClose;
  engine::Ref<engine::GameObject> wheel, groupInfo, infoGrid;
  engine::Ref<engine::Label> lblCount, lblPrice;
  std::vector<engine::Ref<SpinInfoItem>> infoLines;
};

}  // namespace mergefort
