/*
 * Reports the tech upgrades as JSON: the player's crystals, a row for each upgrade in the shop
 * module, and the state of the tech shop view. The rows come from the module and need no view,
 * while Shop reads live UI objects and gives null without one.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "features/tech/TechShopItem.h"
#include "features/tech/TechShopView.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemModule.h"
#include "modules/ShopTechData.h"
#include "player/PlayerInfo.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

nlohmann::json Rows(const ShopItemModule& shop) {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& tech : shop.listTechData) {
    // The level is one above the purchases made, and "last" is true once that level reaches the
    // number of prices. With 5 prices, 3 purchases give level 4 and false, 4 give level 5 and
    // true.
    rows.push_back({{"id", tech->Data().id},
                    {"type", static_cast<int>(tech->Type)},
                    {"level", tech->BuyCount() + 1},
                    {"param", engine::ShortestDecimal(tech->GetCurrentParam())},
                    {"price", tech->GetCurrentPrice()},
                    {"last", tech->GetPriceListsCount() <= tech->BuyCount() + 1}});
  }
  return rows;
}

nlohmann::json Shop(TechShopView* view) {
  if (view == nullptr)
    return nullptr;
  nlohmann::json items = nlohmann::json::array();
  for (const auto& item : view->listItem) {
    // Inactive elements and those without data are passed over, so the list holds only items in
    // use.
    if (item && item->gameObject()->activeSelf() && item->mData != nullptr)
      items.push_back(item->mData->Data().id);
  }
  // Both lookups go by object path: if these objects are renamed or moved, "evolutionEnabled"
  // turns false and "countdown" null, with no error.
  const auto* button =
      view->gameObject()->FindComponent<engine::Button>("Content/GroupEvolution/btnEvolution");
  const auto* countdown =
      view->gameObject()->FindComponent<engine::Label>("Content/GroupEvolution/btnEvolution/lblOK");
  return {{"open", view->IsOpen()},
          {"items", items},
          {"countdown", countdown != nullptr ? nlohmann::json(countdown->text) : nullptr},
          {"evolutionEnabled", button != nullptr && button->isEnabled}};
}

}  // namespace

nlohmann::json DumpTech(GameSession&) {
  const ShopItemModule* shop = ModuleManager::GetShopModule();
  if (shop == nullptr)
    return nullptr;
  auto* view = Singleton<ViewManager>::GetSingleton().GetView<TechShopView>(ViewName::TechShopView);
  return {{"crystals", Singleton<PlayerInfo>::GetSingleton().Crystals()},
          {"rows", Rows(*shop)},
          {"shop", Shop(view)}};
}

}  // namespace mergefort
