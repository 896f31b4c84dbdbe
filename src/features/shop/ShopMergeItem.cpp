/*
 * Ties one shop row to one list element and carries out its purchase. OnRefresh takes the row and
 * settles unLockType; the icon, the currency, the state of the buy button, the price text and the
 * branch taken in OnBtnBuyClick all follow from that value. A purchase takes the money, raises the
 * row's BuyCount and posts a CreateMergeItem event, since the element places no cannon itself. A
 * tap on the video button goes to the ShopView, which runs the video and its payout.
 */
#include "features/shop/ShopMergeItem.h"

#include "analytics/AnalyticsEvent.h"
#include "board/MainView.h"
#include "config/GameConfig.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "features/levelup/BuyLevelUpRoll.h"
#include "features/shop/ShopView.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemData.h"
#include "modules/ShopItemModule.h"
#include "player/PlayerInfo.h"
#include "services/sound/PlaySoundManager.h"
#include "services/tips/TipsView.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

constexpr const char* kBuyFace = "btn_yellow";
constexpr const char* kLockedFace = "ui_tab_off";  // the greyed face of a button that sells nothing

// A missing main view or board counts as a full one, so both kinds of tap are turned away before
// money or a video is spent.
bool BoardHasRoom() {
  const MainView* main = MainView::Instance;
  return main != nullptr && main->board() != nullptr && main->board()->HasNullCellItem();
}

void PostPurchase(const ShopItemData& row) {
  // The board looks cannons up by id: every purchase names the cannon's item id.
  EventDispatcher::Instance().InvokeTrigger(
      EventNameList::CreateMergeItem, EventData::Array(CreateItemType::Buy, row.Data().itemID));
}

}  // namespace

void ShopMergeItem::Init() {
  if (initialized_)
    return;
  initialized_ = true;
  const engine::GameObject& root = *gameObject();
  picIcon = root.FindComponent<engine::Sprite>("picIcon");
  picLock = root.FindComponent<engine::Sprite>("picIcon/picLock");
  lblName = root.FindComponent<engine::Label>("lblName");
  lblId = root.FindComponent<engine::Label>("lblId");
  lblUnLock = root.FindComponent<engine::Label>("lblUnLock");
  btnBuy = root.FindComponent<engine::Button>("btnBuy");
  lblPrice = root.FindComponent<engine::Label>("btnBuy/lblPrice");
  picCurrency = root.FindComponent<engine::Sprite>("btnBuy/picCurrency");
  btnVideo = root.FindComponent<engine::Button>("btnVideo");
  if (!picIcon || !picLock || !lblName || !lblId || !lblUnLock || !btnBuy || !lblPrice ||
      !picCurrency || !btnVideo)
    engine::Engine::Get().log().Error("ShopMergeItem: the template lacks a part");
}

void ShopMergeItem::OnRegisterEvent() {
  // OnCancelEvent names the same event, object and method to take this listener off again, so the
  // two calls have to change together.
  EventDispatcher::Instance().AddListenerTrigger(
      EventNameList::OnShopItemPriceChange,
      EventHandler::Bind(this, &ShopMergeItem::OnShopItemPriceChange));
  engine::Ref<ShopMergeItem> self(this);
  if (btnBuy) {
    btnBuy->onClick.push_back([self] {
      if (self && self->ShopTakesTaps())
        self->OnBtnBuyClick();
    });
  }
  if (btnVideo) {
    btnVideo->onClick.push_back([self] {
      if (self && self->ShopTakesTaps())
        self->OnBtnVideoClick();
    });
  }
}

void ShopMergeItem::OnCancelEvent() {
  EventDispatcher::Instance().RemoveListenerTrigger(
      EventNameList::OnShopItemPriceChange,
      EventHandler::Bind(this, &ShopMergeItem::OnShopItemPriceChange));
}

// False until the first OnRefresh has named the shop, so an element that was never filled ignores
// taps.
bool ShopMergeItem::ShopTakesTaps() const {
  const ShopView* shop = shop_.Get();
  return shop != nullptr && shop->IsOpen();
}

void ShopMergeItem::OnRefresh(ShopView& shop, ShopItemData& data, int itemIndex, int itemCount) {
  Init();
  shop_ = &shop;
  mData = &data;
  index = itemIndex;
  count = itemCount;
  const MergeItemData* cannon = data.GetMergeItemData();
  if (cannon == nullptr) {
    engine::Engine::Get().log().Error("ShopMergeItem: shop row " + std::to_string(data.Data().id) +
                                      " names no cannon");
    return;
  }
  if (lblName)
    lblName->text = cannon->Data().name;
  if (lblId)
    lblId->text = "Lv." + std::to_string(cannon->Data().id);
  // The returned value is dropped: the call is made for unLockType, which everything below reads,
  // so it has to come first. Without the module the element keeps the state it had, which is Lock
  // for a new one.
  if (const ShopItemModule* module = ModuleManager::GetShopModule())
    (void)module->GetCanBuyMaxLevel(unLockType, cannon->Data().level);
  // Gold and Diamonds are the states that sell. In the others the buy button is disabled and
  // greyed and the LOCKED text shows, while the padlock and the grey icon belong to Lock alone.
  const bool forSale = unLockType == ShopUnLockType::Gold || unLockType == ShopUnLockType::Diamonds;
  if (picIcon) {
    picIcon->spriteName = unLockType == ShopUnLockType::Lock ? cannon->Data().grayIconName
                                                             : cannon->Data().shopIconName;
  }
  if (picCurrency) {
    picCurrency->gameObject()->SetActive(forSale);
    picCurrency->spriteName = unLockType == ShopUnLockType::Diamonds ? GameConfig::DiamondsIconName
                                                                     : GameConfig::GoldIconName;
  }
  if (btnBuy) {
    btnBuy->isEnabled = forSale;
    if (auto* face = btnBuy->gameObject()->GetComponent<engine::Sprite>())
      face->spriteName = forSale ? kBuyFace : kLockedFace;
  }
  if (lblUnLock) {
    lblUnLock->gameObject()->SetActive(!forSale);
    lblUnLock->text = "LOCKED";
  }
  if (picLock)
    picLock->gameObject()->SetActive(unLockType == ShopUnLockType::Lock);
  // Elements are reused, so a video button left from an earlier opening is put away here. ShopView
  // calls ShowVideoOffer after the list is filled and brings it back where it belongs; the other
  // order would wipe the offer out.
  ShowVideoButton(false);
  RefreshPrice();
}

std::string ShopMergeItem::PriceText(ShopItemData& row, ShopUnLockType type) {
  switch (type) {
    case ShopUnLockType::Gold:
      return ViewTools::GoldToString(row.Price(ShopUnLockType::Gold), "F1");
    case ShopUnLockType::Diamonds:
      // The cast drops any fraction, as the charge in OnBtnBuyClick does: a price of 12.0 reads
      // "12".
      return std::to_string(static_cast<int>(row.Price(ShopUnLockType::Diamonds)));
    default:
      return {};
  }
}

void ShopMergeItem::RefreshPrice() {
  if (lblPrice && mData != nullptr)
    lblPrice->text = PriceText(*mData, unLockType);
}

// Swaps which of the two buttons is active and leaves isEnabled and the face alone, so a buy
// button that comes back is still greyed if its row is not for sale.
void ShopMergeItem::ShowVideoButton(bool show) {
  if (btnVideo)
    btnVideo->gameObject()->SetActive(show);
  if (btnBuy)
    btnBuy->gameObject()->SetActive(!show);
}

bool ShopMergeItem::isVideoOffer() const {
  return btnVideo && btnVideo->gameObject()->activeSelf();
}

std::string ShopMergeItem::priceText() const {
  return lblPrice ? lblPrice->text : std::string();
}

void ShopMergeItem::OnShopItemPriceChange(const EventData& data) {
  // Each listening element hears the price change of every row, and the id picks out the one
  // concerned. A payload of another type, a null row or an element without a row is passed over.
  if (ShopItemData* const* row = data.TryAs<ShopItemData*>(); row != nullptr && mData != nullptr &&
                                                              *row != nullptr &&
                                                              (*row)->Data().id == mData->Data().id)
    RefreshPrice();
}

// Room on the board is tested first, so a full board costs nothing. Both successful branches
// return early; each refusal falls through to the plain click sound at the end. A row short of
// gold, or one not for sale, gets that sound and no tip.
void ShopMergeItem::OnBtnBuyClick() {
  if (mData == nullptr)
    return;
  // Read once, before BuyCount goes up, so the same figure is tested, charged and, for diamonds,
  // reported to analytics.
  const double price = mData->Price(unLockType);
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  const MergeItemData* cannon = mData->GetMergeItemData();
  // Used for analytics alone; a row without a cannon reports level "0".
  const std::string level = std::to_string(cannon != nullptr ? cannon->Data().level : 0);
  if (!BoardHasRoom()) {
    TipsView::ShowTips(GameConfig::Tip_NoCell);
  } else if (unLockType == ShopUnLockType::Diamonds) {
    if (price <= player.Diamonds()) {
      PlaySoundManager::Play("buy_Item");
      player.Diamonds(player.Diamonds() - static_cast<int>(price));
      mData->BuyCount(mData->BuyCount() + 1);
      AnalyticsEvent::SendEvent("Diapay_ArmoryPurchase");
      AnalyticsEvent::SendEventByID("Dia_ShopGetDragon");
      PostPurchase(*mData);
      AnalyticsEvent::ResourceSubtractEvent(
          AnalyticsResourceName(AnalyticsResourceCurrency::diamond), static_cast<float>(price),
          AnalyticsResourceName(AnalyticsResourceItemType::buy_gun), level);
      // Comes after the count was raised, so the label is read from the row as it stands after the
      // purchase.
      RefreshPrice();
      return;
    }
    TipsView::ShowTips(GameConfig::Tip_NoEnougthDiamonds);
  } else if (unLockType == ShopUnLockType::Gold && price <= player.Gold()) {
    PlaySoundManager::Play("buy_Item");
    player.Gold(player.Gold() - price);
    mData->BuyCount(mData->BuyCount() + 1);
    RefreshPrice();
    AnalyticsEvent::SendEventByID("Shop_Dragon", level);
    // Gold purchases go through the roll first. When it returns true nothing is posted from here,
    // otherwise the bought cannon is. The null test has to stay on the left, since it guards the
    // dereference and sends a row without cannon data straight to the post.
    if (cannon == nullptr || !BuyLevelUpRoll::Roll(*cannon))
      PostPurchase(*mData);
    return;
  }
  PlaySoundManager::Play("click_Btn");
}

void ShopMergeItem::OnBtnVideoClick() {
  if (!BoardHasRoom()) {
    TipsView::ShowTips(GameConfig::Tip_NoCell);
    return;
  }
  // Put away before the video is asked for, so a second tap on this element cannot start another
  // request. ShowVideoOffer can bring the button back while the offer stands.
  ShowVideoButton(false);
  if (ShopView* shop = shop_.Get(); shop != nullptr && mData != nullptr)
    shop->RequestVideoCannon(mData->Data().itemID);
}

}  // namespace mergefort
