// The common reward notice: an icon, a text and one button that runs the given action once and
// closes the notice. A notice asked for while one shows waits for it: the button then runs the
// shown notice's action and brings the next one, so that no reward's action is dropped.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "ui/ViewBase.h"

namespace engine {
class Button;
class Label;
class Panel;
class Sprite;
}  // namespace engine

namespace mergefort {

class RewardView : public ViewBase {
 public:
  // Opens the notice with its icon, text and action (none is fine); none when it cannot open.
  static RewardView* ShowReward(std::string_view iconName, std::string_view text,
                                std::function<void()> clickEvent);

  std::function<void()> clickEvent;

  [[nodiscard]] size_t waitingCount() const { return waiting_.size(); }

  [[nodiscard]] std::string_view GetViewName() const override;
  void InitView() override;
  void OnRegisterEvent() override;
  using ViewBase::OnOpen;
  void OnOpen() override;
  void OnRewardClick();

 private:
  struct Notice {
    std::string iconName;
    std::string text;
    std::function<void()> clickEvent;
  };
  void Fill(Notice notice);

  std::deque<Notice> waiting_;
  engine::Ref<engine::Sprite> picReward;
  engine::Ref<engine::Label> lblReward;
  engine::Ref<engine::Button> btnReward;
  engine::Ref<engine::Label> lblDes;
  engine::Ref<engine::Panel> contentPanel;
};

}  // namespace mergefort
