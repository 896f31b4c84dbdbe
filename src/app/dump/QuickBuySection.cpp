#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "board/MainView.h"
#include "modules/MergeItemModule.h"
#include "modules/ShopItemData.h"

namespace mergefort {

nlohmann::json DumpQuickBuy(GameSession&) {
  const MainView* main = MainView::Instance;
  if (main == nullptr || main->quickBuyShopData == nullptr)
    return nullptr;
  const ShopItemData& offer = *main->quickBuyShopData;
  const MergeItemData* cannon = offer.GetMergeItemData();
  // The price the button shows: the one worked out when the offer or its price last changed.
  return {{"level", cannon != nullptr ? cannon->Data().level : 0}, {"price", offer.goldPrice}};
}

}  // namespace mergefort
