// The cannon just received for a rewarded video in the shop: its model, level and name. The shop
// has already placed the cannon; the dialog only shows it.
#pragma once

#include <any>
#include <string_view>

#include "engine/Ref.h"
#include "ui/ViewBase.h"

namespace engine {
class GameObject;
class Label;
class Panel;
class Sprite;
}  // namespace engine

namespace mergefort {

class VideoGetMergeItemView : public ViewBase {
 public:
  [[nodiscard]] std::string_view GetViewName() const override;
  void InitView() override;
  void OnRegisterEvent() override;
  void OnOpen() override;
  void OnOpen(const std::any& value) override;  // with the cannon's item id (an int)
  void RefreshUI(int itemID);

  [[nodiscard]] engine::GameObject* displayModel() const { return model_.Get(); }

 private:
  engine::Ref<engine::Label> lblName;
  engine::Ref<engine::Sprite> picIcon;
  engine::Ref<engine::Panel> contentPanel;
  engine::Ref<engine::GameObject> modelParent;
  engine::Ref<engine::GameObject> model_;
};

}  // namespace mergefort
