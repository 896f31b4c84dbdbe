/*
 * Reports the state of the shop as JSON. DumpShop takes its rows from the shop module and the rest
 * from the shop view, so the rows are filled in even when there is no view. Rows matches each
 * module entry to the view's element at the same index, and Packs reads the view alone.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "core/Singleton.h"
#include "features/shop/ShopBillingItem.h"
#include "features/shop/ShopMergeItem.h"
#include "features/shop/ShopView.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemModule.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

const char* KindName(ShopUnLockType type) {
  switch (type) {
    case ShopUnLockType::Gold:
      return "gold";
    case ShopUnLockType::Diamonds:
      return "diamonds";
    case ShopUnLockType::Ads:
      return "ads";
    case ShopUnLockType::Lock:
      return "lock";
    case ShopUnLockType::None:
      return "none";
  }
  // Reached only by a value outside the enumerators; with no default case, a compiler can warn
  // when a new enumerator lacks a name.
  return "?";
}

nlohmann::json Rows(const ShopItemModule& shop, const ShopView* view) {
  nlohmann::json rows = nlohmann::json::array();
  for (size_t i = 0; i < shop.listData.size(); ++i) {
    // The entry is dereferenced unchecked, so listData must hold no null pointers.
    ShopItemData& row = *shop.listData[i];
    const MergeItemData* cannon = row.GetMergeItemData();
    // A row without merge item data reports level 0.
    const int level = cannon != nullptr ? cannon->Data().level : 0;
    // Lock is the starting value, and the kind, price and shown text below all follow whatever
    // this variable holds after the call.
    ShopUnLockType type = ShopUnLockType::Lock;
    (void)shop.GetCanBuyMaxLevel(type, level);
    // The view's list may be missing or shorter than the module's; such a row is still listed,
    // with "video" false.
    const ShopMergeItem* element =
        view != nullptr && i < view->listItem.size() ? view->listItem[i].Get() : nullptr;
    rows.push_back({{"level", level},
                    {"itemID", row.Data().itemID},
                    {"kind", KindName(type)},
                    {"price", row.Price(type)},
                    {"shown", ShopMergeItem::PriceText(row, type)},
                    {"buyCount", row.BuyCount()},
                    {"video", element != nullptr && element->isVideoOffer()}});
  }
  return rows;
}

nlohmann::json Packs(const ShopView* view) {
  nlohmann::json packs = nlohmann::json::array();
  if (view == nullptr)
    return packs;
  for (const auto& ref : view->listBillingItem) {
    const ShopBillingItem* pack = ref.Get();
    if (pack == nullptr || pack->mData == nullptr)
      continue;
    packs.push_back({{"name", pack->mData->Data().name},
                     {"gold", pack->Reward()},
                     {"diamonds", pack->mData->Data().parameter}});
  }
  return packs;
}

}  // namespace

nlohmann::json DumpShop(GameSession&) {
  const ShopItemModule* shop = ModuleManager::GetShopModule();
  if (shop == nullptr)
    return nullptr;
  const auto* view = Singleton<ViewManager>::GetSingleton().GetView<ShopView>(ViewName::ShopView);
  nlohmann::json dump = {{"rows", Rows(*shop, view)}, {"packs", Packs(view)}};
  // Without a view these three keys are left out, not set to null.
  if (view != nullptr) {
    dump["open"] = view->IsOpen();
    dump["tab"] = view->currentTab() == ShopViewType::Armory ? "armory" : "shop";
    dump["videoRewardId"] = view->videoRewardId;
  }
  return dump;
}

}  // namespace mergefort
