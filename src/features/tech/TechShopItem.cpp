/*
 * Shows one ShopTechData entry and sells its next level. OnRefresh ties the element to its entry
 * and fills the fixed parts, while RefreshLevelInfo redraws what depends on the level, both then
 * and whenever OnShopTechPriceChange names the same entry. A purchase takes the crystals, raises
 * the level and announces OnBuyShopTechItem; it leaves the labels to the price-change event.
 */
#include "features/tech/TechShopItem.h"

#include <string>

#include "config/GameConfig.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/Sprite.h"
#include "modules/ShopTechData.h"
#include "player/PlayerInfo.h"
#include "services/tips/TipsView.h"

namespace mergefort {

void TechShopItem::Init() {
  // Both OnRegisterEvent and OnRefresh call this, in either order; the flag keeps a second call
  // from adding another click handler, which would buy two levels per tap.
  if (initialized_)
    return;
  initialized_ = true;
  const engine::GameObject& root = *gameObject();
  picIcon = root.FindComponent<engine::Sprite>("picIcon");
  picCurrency = root.FindComponent<engine::Sprite>("btnBuy/picCurrency");
  lblDes = root.FindComponent<engine::Label>("lblDes");
  lblLevel = root.FindComponent<engine::Label>("lblLevel");
  lblParam = root.FindComponent<engine::Label>("lblParam");
  lblPrice = root.FindComponent<engine::Label>("btnBuy/lblPrice");
  btnBuy = root.FindComponent<engine::Button>("btnBuy");
  if (!picIcon || !picCurrency || !lblDes || !lblLevel || !lblParam || !lblPrice || !btnBuy)
    engine::Engine::Get().log().Error("TechShopItem " + root.Path() +
                                      ": the template lacks a part");
  if (btnBuy) {
    // The handler holds a Ref instead of a bare this, so a click after the item is gone does
    // nothing. An unset canBuy lets the tap through.
    engine::Ref<TechShopItem> self(this);
    btnBuy->onClick.push_back([self] {
      if (TechShopItem* item = self.Get(); item != nullptr && (!item->canBuy || item->canBuy()))
        item->OnBtnBuyClick();
    });
  }
  EventDispatcher::Instance().AddListenerTrigger(
      EventNameList::OnShopTechPriceChange,
      EventHandler::Bind(this, &TechShopItem::OnShopTechPriceChange));
}

void TechShopItem::OnRegisterEvent() {
  Init();
}

void TechShopItem::OnCancelEvent() {
  EventDispatcher::Instance().RemoveListenerTrigger(
      EventNameList::OnShopTechPriceChange,
      EventHandler::Bind(this, &TechShopItem::OnShopTechPriceChange));
}

void TechShopItem::OnRefresh(ShopTechData& data, int at, int total) {
  Init();
  // Kept as a pointer, not a copy, so the entry must outlive its use here; its address is also
  // what OnShopTechPriceChange compares.
  mData = &data;
  index = at;
  count = total;
  if (picIcon)
    picIcon->spriteName = data.Data().iconName;
  if (lblDes)
    lblDes->text = data.Data().desc;
  if (picCurrency)
    picCurrency->spriteName = std::string(GameConfig::CrystalsIconName);
  RefreshLevelInfo();
}

void TechShopItem::RefreshLevelInfo() {
  if (mData == nullptr)
    return;
  if (lblLevel)
    lblLevel->text = "Lv." + std::to_string(mData->BuyCount() + 1);
  if (lblParam)
    lblParam->text = engine::ShortestPlainText(mData->GetCurrentParam()) + "%";
  if (lblPrice)
    lblPrice->text = std::to_string(mData->GetCurrentPrice());
  // BuyCount starts from 0 while the shown level starts from 1. With 5 prices the button shows for
  // counts 0 to 3 and goes at count 4, which reads "Lv.5".
  if (btnBuy)
    btnBuy->gameObject()->SetActive(mData->GetPriceListsCount() > mData->BuyCount() + 1);
}

void TechShopItem::OnShopTechPriceChange(const EventData& data) {
  ShopTechData* const* changed = data.TryAs<ShopTechData*>();
  if (changed != nullptr && *changed == mData)
    RefreshLevelInfo();
}

void TechShopItem::OnBtnBuyClick() {
  // The same limit that hides the button, checked again because this method is public and can be
  // called without a tap.
  if (mData == nullptr || mData->GetPriceListsCount() <= mData->BuyCount() + 1)
    return;
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  // Read before RaiseLevel, since the current price belongs to the level being left. A balance
  // equal to the price is enough: 30 crystals at price 30 leave 0.
  const int price = mData->GetCurrentPrice();
  if (player.Crystals() < price) {
    TipsView::ShowTips(GameConfig::Tip_NoEnougthCrystals);
    return;
  }
  player.Crystals(player.Crystals() - price);
  mData->RaiseLevel();
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnBuyShopTechItem, mData);
}

}  // namespace mergefort
