// One upgrade of the tech shop: its icon and description, the level, the parameter at that level
// and the crystal price of the next, and the buy button (gone at the last level). The level info
// follows every change of the upgrade's stored level.
//
// Template (below the item): "picIcon", "lblDes", "lblLevel", "lblParam", "btnBuy" with
// "btnBuy/lblPrice" and "btnBuy/picCurrency".
#pragma once

#include <functional>

#include "board/ItemBase.h"
#include "core/EventData.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

namespace mergefort {

class ShopTechData;

class TechShopItem : public ItemBase {
 public:
  ShopTechData* mData = nullptr;
  int index = 0;
  int count = 0;
  // Whether taps reach the buy button (the shop is open).
  std::function<bool()> canBuy;

  void Init() override;  // once: an element may be filled before it ever woke
  void OnRegisterEvent() override;
  void OnCancelEvent() override;

  void OnRefresh(ShopTechData& data, int index, int count);
  void RefreshLevelInfo();
  void OnBtnBuyClick();
  void OnShopTechPriceChange(const EventData& data);

 private:
  bool initialized_ = false;
  engine::Ref<engine::Sprite> picIcon, picCurrency;
  engine::Ref<engine::Label> lblDes, lblLevel, lblParam, lblPrice;
  engine::Ref<engine::Button> btnBuy;
};

}  // namespace mergefort
