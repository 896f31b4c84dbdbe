// The base of the two upgrade offers (a bought cannon, a merged cannon): the cannon now and the
// cannon it could become, 10 diamonds or a rewarded video to upgrade, and the short upgrade
// animation before the dialog closes. The upgrade is delivered the moment it is paid for, so a
// quit during the animation loses nothing; the subclass says what delivering means.
//
// Template: "Content/GroupInfo" (the upgrade animation: its tweeners of group 0) with "picNowIcon"
// (its TweenPosition reset on opening) and "picNewIcon", "Content/GroupButton/btnDiamond" with
// "lblDiamond", "Content/GroupButton/btnVideo" and "Content/btnClose".
#pragma once

#include <string_view>

#include "core/EventData.h"
#include "engine/Ref.h"
#include "engine/Routines.h"
#include "services/ads/RewardedVideo.h"
#include "ui/ViewBase.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Sprite;
}  // namespace engine

namespace mergefort {

class MergeItemData;

class UpgradeOfferView : public ViewBase {
 public:
  static constexpr float kUpgradeSeconds = 0.6f;

  bool isLevelUp = false;  // upgraded during this opening

  void InitView() override;
  void OnRegisterEvent() override;
  void OnClose() override;

  void OnBtnDiamondClick();
  void OnBtnVideoClick();
  void OnViewVideoCallBack(const EventData& data);

  [[nodiscard]] const RewardedVideo& video() const { return video_; }

 protected:
  explicit UpgradeOfferView(std::string_view requester) : video_(requester) {}

  // The opening shared by both offers, after the subclass chose the two cannons.
  void OpenOffer(const MergeItemData& now, const MergeItemData& upgraded);
  // Too few diamonds for the upgrade.
  virtual void OnTooFewDiamonds() = 0;
  // The upgrade is paid: deliver it (stored before this returns).
  virtual void Deliver() = 0;
  // A video was watched to the end, before the upgrade is delivered.
  virtual void OnVideoWatched() {}
  // The upgrade animation is starting.
  virtual void OnUpgradeStart() {}

  // The cannon `level` would be, clamped to the table's top level; none without a table.
  [[nodiscard]] static const MergeItemData* CannonAtMost(int level);

 private:
  void Upgrade();
  engine::Routine UpgradeSequence();

  RewardedVideo video_;
  engine::Ref<engine::GameObject> groupInfo;
  engine::Ref<engine::Sprite> picNowIcon, picNewIcon;
  engine::Ref<engine::Button> btnDiamond, btnVideo, btnClose;
  engine::Ref<engine::Label> lblDiamond;
  engine::RoutineHandle upgrading_;
};

}  // namespace mergefort
