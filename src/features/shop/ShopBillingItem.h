// One gold pack of the shop: minutes of the best runway income for diamonds. Its worth is worked
// out from the runway when the list is shown and again at the moment of buying; a pack worth
// nothing (no cannon earning on the runway) is refused with a tip and costs nothing.
#pragma once

#include "board/ItemBase.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

namespace mergefort {

class ShopConfigData;
class ShopView;

class ShopBillingItem : public ItemBase {
 public:
  static constexpr double kSecondsPerMinute = 60;

  ShopConfigData* mData = nullptr;
  int index = 0;
  int count = 0;

  // Looks up the parts, once: a list on a hidden tab is filled before its elements ever woke.
  void Init() override;
  void OnRegisterEvent() override;

  void OnRefresh(ShopView& shop, ShopConfigData& data, int index, int count);
  // The gold the pack pays now: the best runway income x the pack's minutes.
  [[nodiscard]] double Reward() const;
  void OnBtnBuyClick();

 private:
  bool initialized_ = false;
  engine::Ref<ShopView> shop_;
  engine::Ref<engine::Sprite> picIcon, picCount, picCurrency;
  engine::Ref<engine::Label> lblName, lblCount, lblPrice;
  engine::Ref<engine::Button> btnBuy;
};

}  // namespace mergefort
