/*
 * Sells one gold pack for diamonds. Refresh fixes the pack's worth in goldValue and fills the
 * labels, and a tap on the buy button passes the canBuy gate before OnBtnBuyClick checks the
 * cooldown and the balance. A purchase swaps diamonds for gold, announces the amount with
 * OnBuyBoostsResult and starts the cooldown. Parts that the template lacks are logged by Init and
 * skipped from then on.
 */
#include "features/boosts/BoostsShopItem.h"

#include <string>

#include "config/GameConfig.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Time.h"
#include "modules/BoostsShopModule.h"
#include "player/PlayerInfo.h"
#include "services/tips/TipsView.h"
#include "ui/ViewTools.h"

namespace mergefort {

void BoostsShopItem::Init() {
  // Both the page's RegisterEvent and each Refresh call this, so the flag limits the lookups and
  // the error message to the first call.
  if (initialized_)
    return;
  initialized_ = true;
  const engine::GameObject& root = *gameObject();
  lblName = root.FindComponent<engine::Label>("lblName");
  lblDes = root.FindComponent<engine::Label>("lblDes");
  lblGold = root.FindComponent<engine::Label>("lblGold");
  lblPrice = root.FindComponent<engine::Label>("btnBuy/lblPrice");
  btnBuy = root.FindComponent<engine::Button>("btnBuy");
  if (!lblName || !lblDes || !lblGold || !lblPrice || !btnBuy)
    engine::Engine::Get().log().Error("BoostsShopItem " + root.Path() +
                                      ": the template lacks a part");
}

void BoostsShopItem::OnRegisterEvent() {
  if (!btnBuy)
    return;
  engine::Ref<BoostsShopItem> self(this);
  btnBuy->onClick.push_back([self] {
    // An unset canBuy lets the tap through; a set one must return true at the moment of the tap.
    if (BoostsShopItem* item = self.Get(); item != nullptr && (!item->canBuy || item->canBuy()))
      item->OnBtnBuyClick();
  });
}

void BoostsShopItem::Refresh(const BoostsShopData& pack, double goldSecond) {
  Init();
  data = &pack;
  // At 50 gold a second a pack with Multiple 600 is worth 30000, and the purchase pays this stored
  // number, the same one the label shows.
  goldValue = goldSecond * pack.Multiple;
  if (lblDes)
    lblDes->text = pack.Data().des;
  if (lblName)
    lblName->text = pack.Data().name;
  if (lblPrice)
    lblPrice->text = std::to_string(pack.Data().diamond);
  if (lblGold)
    lblGold->text = ViewTools::GoldToString(goldValue, "F1");
}

void BoostsShopItem::OnBtnBuyClick() {
  if (CoolingDown() || data == nullptr)
    return;
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  const int price = data->Data().diamond;
  if (player.Diamonds() < price) {
    TipsView::ShowTips(GameConfig::Tip_NoEnougthDiamonds);
    return;
  }
  player.Diamonds(player.Diamonds() - price);
  player.Gold(player.Gold() + goldValue);
  player.TotalEarnings(player.TotalEarnings() + goldValue);
  // Sent after the balances changed, so listeners already read the new amounts. The payload must
  // stay a double, as the page reads it as one.
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnBuyBoostsResult, goldValue);
  if (lblPrice)
    lblPrice->text = std::to_string(price);
  isCD = true;
  coolDownEnd_ = engine::Engine::Get().time().unscaledTime + kCoolDownSeconds;
}

bool BoostsShopItem::CoolingDown() {
  // The flag is cleared only when someone asks: after a purchase at 10.0 a tap at 10.9 is refused,
  // and one at 11.0 clears the flag and buys. Unscaled time keeps the wait independent of the
  // game's time scale.
  if (isCD && engine::Engine::Get().time().unscaledTime >= coolDownEnd_)
    isCD = false;
  return isCD;
}

}  // namespace mergefort
