// The dialog of one timed boost (double speed, auto merge, double revenue, double damage): five
// more minutes of it for 10 diamonds or a rewarded video, up to one hour. At the hour a purchase
// is refused with the tip "Max Times." and takes nothing, and no video is shown. The dialog closes
// after a purchase, and the main screen then plays the boost's start animation.
//
// The four dialogs differ only in their Boost (the countdown, the analytics names, the animation).
//
// Template: "Content/btnClose", "Content/GroupButton/btnDiamond" with "lblPrice",
// "Content/GroupButton/btnVideo".
#pragma once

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

class MainView;
class PlayerInfo;

class BoostView : public ViewBase {
 public:
  struct Boost {
    std::string_view viewName;
    int (PlayerInfo::*getTime)() const;
    void (PlayerInfo::*setTime)(int);
    int step;         // seconds added by one purchase
    int maxMultiple;  // purchases that fill the countdown
    int diamonds;     // the price
    std::string_view diamondEvent;
    std::string_view videoEvent;
    void (MainView::*startTween)();
    bool spentEvent;  // also the resource-spent event of the diamonds
  };

  bool isBuy = false;  // the countdown grew while the dialog was open

  explicit BoostView(const Boost& boost) : boost_(boost), video_(boost.viewName) {}

  [[nodiscard]] std::string_view GetViewName() const override { return boost_.viewName; }
  void InitView() override;
  void OnRegisterEvent() override;
  void OnOpen() override;
  void OnClose() override;

  void OnBtnDiamondClick();
  void OnBtnVideoClick();
  void OnViewVideoCallBack(const EventData& data);

  [[nodiscard]] int Countdown() const;
  [[nodiscard]] int Cap() const { return boost_.step * boost_.maxMultiple; }
  [[nodiscard]] const RewardedVideo& video() const { return video_; }

 private:
  // Adds one step, at most to the cap.
  void AddTime();
  // At the cap: the tip, true.
  bool RefuseAtCap() const;

  Boost boost_;
  RewardedVideo video_;
  engine::Ref<engine::Button> btnDiamond, btnVideo;
  engine::Ref<engine::Label> lblPrice;
};

class DoubleSpeedView : public BoostView {
 public:
  DoubleSpeedView();
};

class AutoMergeView : public BoostView {
 public:
  AutoMergeView();
};

class DoubleRevenueView : public BoostView {
 public:
  DoubleRevenueView();
};

class DoubleDamageView : public BoostView {
 public:
  DoubleDamageView();
};

}  // namespace mergefort
