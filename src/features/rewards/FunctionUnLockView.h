// Announces a feature that has just opened (spin wheel, boosts, quests): its icon and text. A tap
// anywhere closes it, and the icon flies to the feature's button on the main screen.
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "ui/ViewBase.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

namespace mergefort {

class FunctionUnLockView : public ViewBase {
 public:
  std::string iconName;

  [[nodiscard]] std::string_view GetViewName() const override;
  void InitView() override;
  void OnRegisterEvent() override;
  using ViewBase::OnOpen;
  void OnOpen(const std::any& value) override;  // with the Function that opened

 private:
  void OnBackgroundClick();

  engine::Ref<engine::Sprite> picIcon;
  engine::Ref<engine::Label> lblText;
  engine::Ref<engine::Button> btnClose;
};

}  // namespace mergefort
