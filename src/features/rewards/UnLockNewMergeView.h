// The dialog for the first cannon ever made of a new highest level: its model, level and name.
// Closing it hands on what waited for it: the level-up dialog or the function-unlock dialog, the
// guide's runway step, and the double-revenue gift of the first level-5 cannon.
#pragma once

#include <any>
#include <string_view>

#include "engine/Ref.h"
#include "ui/ViewBase.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Panel;
class Sprite;
}  // namespace engine

namespace mergefort {

class MergeItemData;

class UnLockNewMergeView : public ViewBase {
 public:
  static constexpr int kDoubleRevenueGiftLevel = 5;
  static constexpr int kDoubleRevenueGiftSeconds = 300;

  const MergeItemData* newItem = nullptr;

  [[nodiscard]] std::string_view GetViewName() const override;
  void InitView() override;
  void OnRegisterEvent() override;
  void OnOpen() override;
  // With the new level's cannon data (a const MergeItemData*), shown at once.
  void OnOpen(const std::any& value) override;
  void OnClose() override;
  void RefreshUI(const MergeItemData& item);

  [[nodiscard]] engine::GameObject* displayModel() const { return model_.Get(); }

 private:
  engine::Ref<engine::GameObject> groupNewItem;
  engine::Ref<engine::Label> lblName;
  engine::Ref<engine::Sprite> picIcon;
  engine::Ref<engine::Button> btnClaim;
  engine::Ref<engine::Panel> contentPanel;
  engine::Ref<engine::GameObject> objEffect;
  engine::Ref<engine::GameObject> modelParent;
  engine::Ref<engine::GameObject> model_;
};

}  // namespace mergefort
