// One cannon of the shop's list: its icon, name, level and price, and how it can be bought, which
// follows from the highest cannon level unlocked (gold, diamonds, not yet, or not any more). When
// the video offer names its level, a video button takes the buy button's place. Elements are made
// once and reused; each keeps listening to its row's price while hidden.
#pragma once

#include <string>

#include "board/ItemBase.h"
#include "config/GameEnums.h"
#include "core/EventData.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Sprite;
}  // namespace engine

namespace mergefort {

class ShopItemData;
class ShopView;

class ShopMergeItem : public ItemBase {
 public:
  ShopItemData* mData = nullptr;
  ShopUnLockType unLockType = ShopUnLockType::Lock;
  int index = 0;
  int count = 0;

  // Looks up the parts, once: a list on a hidden tab is filled before its elements ever woke.
  void Init() override;
  void OnRegisterEvent() override;
  void OnCancelEvent() override;

  void OnRefresh(ShopView& shop, ShopItemData& data, int index, int count);
  void ShowVideoButton(bool show);  // the video offer in place of the buy button
  [[nodiscard]] bool isVideoOffer() const;
  [[nodiscard]] std::string priceText() const;  // as the price label shows it
  // The price label of a row bought the way `type` says: gold in the gold format, diamonds as a
  // plain number, nothing for a row not for sale.
  [[nodiscard]] static std::string PriceText(ShopItemData& row, ShopUnLockType type);

  void OnBtnBuyClick();
  void OnBtnVideoClick();
  void OnShopItemPriceChange(const EventData& data);

 private:
  bool initialized_ = false;
  void RefreshPrice();
  [[nodiscard]] bool ShopTakesTaps() const;

  engine::Ref<ShopView> shop_;
  engine::Ref<engine::Sprite> picIcon, picCurrency, picLock;
  engine::Ref<engine::Label> lblName, lblId, lblPrice, lblUnLock;
  engine::Ref<engine::Button> btnBuy, btnVideo;
};

}  // namespace mergefort
