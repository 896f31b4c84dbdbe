// The dialog of a new player level: the level and what it brings (new cells, diamonds, gold).
// The main screen has already paid the level's gold and diamonds when the level was reached, so
// that a quit before the dialog is claimed loses nothing; claiming hands over only the new cells
// to reveal, and a rewarded video hands over the gold and diamonds once more.
//
// Template: "Content" (a Panel), "Content/lblLevel", the slots "Content/GroupReward/RewardItem1"
// to "RewardItem3" (LevelUpRewardItem) under a Grid, and "Content/GroupButton" (a Grid) with
// "btnClaim" and "btnVideo".
#pragma once

#include <any>
#include <array>
#include <string_view>
#include <vector>

#include "config/GameEnums.h"
#include "core/EventData.h"
#include "engine/Ref.h"
#include "services/ads/RewardedVideo.h"
#include "ui/ViewBase.h"

namespace engine {
class Button;
class Grid;
class Label;
class Panel;
}  // namespace engine

namespace mergefort {

class LevelUpRewardItem;
class Player_Item;

class LevelUpView : public ViewBase {
 public:
  static constexpr int kSlotCount = 3;

  int level = 0;  // the level the dialog shows
  std::array<LevelUpRewardType, kSlotCount> type{};
  std::array<double, kSlotCount> values{};  // what each slot shows
  std::vector<double> rewardValues;         // what the close hands to the main screen

  [[nodiscard]] std::string_view GetViewName() const override;
  void InitView() override;
  void OnRegisterEvent() override;
  void OnOpen() override;                       // on the profile's level
  void OnOpen(const std::any& value) override;  // on that level (an int)
  void OnClose() override;

  void OnBtnClaimClick();
  void OnBtnVideoClick();
  void OnViewVideoCallBack(const EventData& data);

  [[nodiscard]] const RewardedVideo& video() const { return video_; }

 private:
  void Fill(int shownLevel);
  void AddReward(LevelUpRewardType kind, double value);
  // The hand-over of a claim (video: with the level's gold and diamonds once more).
  void SetRewardValues(bool video);
  void SetButtonsEnabled(bool enabled);
  [[nodiscard]] const Player_Item* Row() const;

  RewardedVideo video_{"LevelUpView"};
  engine::Ref<engine::Panel> contentPanel;
  engine::Ref<engine::Label> lblLevel;
  std::array<engine::Ref<LevelUpRewardItem>, kSlotCount> rewardItems;
  engine::Ref<engine::Grid> rewardGrid, buttonGrid;
  engine::Ref<engine::Button> btnClaim, btnVideo;
};

}  // namespace mergefort
