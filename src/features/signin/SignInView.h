// The sign-in calendar: seven day slots; once a UTC day the next slot's reward can be claimed,
// plainly or doubled by a rewarded video, and after the seventh the calendar starts again. A claim
// pays at once and marks the day in the same step; the currency fly-in that follows only shows it,
// so a quit at any moment loses nothing and pays nothing twice.
//
// Template: "Content/GroupItem/1" to "7" (SignInItem), "Content/btnSignIn", "Content/btnVideo",
// "Content/btnClose", "Content/lblReceived", the counters "Content/GroupGold/lblGold" and
// "Content/GroupDiamond/lblDiamonds", and the fly-ins "Content/GroupEffect/AddCurrencyTween"
// (gold) and "AddCurrencyTween1" (diamonds).
#pragma once

#include <any>
#include <string_view>
#include <vector>

#include "core/EventData.h"
#include "engine/Ref.h"
#include "services/ads/RewardedVideo.h"
#include "ui/ViewBase.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace mergefort {

class AddCurrencyTween;
class SignInItem;
class SignInItemData;

class SignInView : public ViewBase {
 public:
  std::vector<engine::Ref<SignInItem>> items;  // days 1 to 7
  SignInItemData* curDayData = nullptr;        // the day to claim next
  bool isDoubleReward = false;
  int rewardValue = 0;

  [[nodiscard]] std::string_view GetViewName() const override;
  void InitView() override;
  void OnRegisterEvent() override;
  using ViewBase::OnOpen;
  void OnOpen() override;
  void OnClose() override;

  void Refresh();
  void OnBtnSignInClick();
  void OnBtnVideoClick();
  void OnBtnCloseClick();
  // Claims curDayData once: pays it, marks the day and refreshes; nothing when today's claim is
  // made or there is no day to claim.
  void DoReward();

  void OnGoldChange(const EventData& data);
  void OnDiamondsChange(const EventData& data);
  void OnViewVideoCallBack(const EventData& data);

  [[nodiscard]] bool claimButtonsShown() const;
  [[nodiscard]] bool flying() const;

 private:
  void Listen(bool on);
  void RefreshCounters();
  void FlyIn(AddCurrencyTween* fly);
  void OnFlyInEnd();
  // The row of the latest claim: the day before the next one, across the end of a cycle.
  [[nodiscard]] const SignInItemData* LastClaimed() const;

  RewardedVideo video_{"SignInView"};
  bool listening_ = false;
  bool holdCounters_ = false;  // the counters wait for the fly-in to land
  double shownGold_ = 0;       // what the gold counter shows
  engine::Ref<engine::Button> btnSignIn, btnVideo, btnClose;
  engine::Ref<engine::Label> lblReceived, lblGold, lblDiamonds;
  engine::Ref<AddCurrencyTween> goldTween, diamondTween;
};

}  // namespace mergefort
