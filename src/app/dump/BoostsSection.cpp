/*
 * Shows the four timed boosts and the boosts page of the menu. The seconds come from the player's
 * profile, while the dialogs and the page are looked up in the view manager and are null as long
 * as it has none. A boost can therefore show time left with no dialog.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "features/boosts/BoostView.h"
#include "features/boosts/BoostsShopItem.h"
#include "features/boosts/BoostsShopView.h"
#include "features/menu/MenuView.h"
#include "modules/BoostsShopModule.h"
#include "player/PlayerInfo.h"
#include "ui/MenuViewType.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

// The caller passes the seconds because each boost has its own getter on the profile; only the
// dialog is looked up here, by view name. All four dialogs are read as BoostView, which is what
// lets one helper serve them.
nlohmann::json Boost(std::string_view name, int seconds) {
  const auto* view = Singleton<ViewManager>::GetSingleton().GetView<BoostView>(name);
  return {{"seconds", seconds},
          {"dialog", view != nullptr
                         ? nlohmann::json({{"open", view->IsOpen()}, {"isBuy", view->isBuy}})
                         : nullptr}};
}

nlohmann::json Page() {
  const auto* menu = Singleton<ViewManager>::GetSingleton().GetView<MenuView>(ViewName::MenuView);
  // Two things lead to null here: no menu yet, or a menu whose Boosts page is missing or of
  // another class, for which dynamic_cast gives null.
  const auto* page = menu != nullptr
                         ? dynamic_cast<const BoostsShopView*>(menu->Page(MenuViewType::Boosts))
                         : nullptr;
  if (page == nullptr)
    return nullptr;
  nlohmann::json entries = nlohmann::json::array();
  for (const auto& entry : page->listItem) {
    // Entries that are switched off or have no data yet are skipped, so an index in "entries" need
    // not match listItem; use the id to tell them apart. The null tests come first because the
    // later ones dereference.
    if (entry && entry->gameObject()->activeSelf() && entry->data != nullptr)
      entries.push_back({{"id", entry->data->Data().id},
                         {"gold", entry->goldValue},
                         {"diamonds", entry->data->Data().diamond},
                         {"isCD", entry->isCD}});
  }
  return {{"open", page->IsOpen()},
          {"pricingLevel", BoostsShopView::PricingLevel()},
          {"entries", entries}};
}

}  // namespace

nlohmann::json DumpBoosts(GameSession&) {
  const PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  return {{"DoubleSpeed", Boost(ViewName::DoubleSpeedView, player.DoubleSpeedTime())},
          {"AutoMerge", Boost(ViewName::AutoMergeView, player.AutoMergeTime())},
          {"DoubleRevenue", Boost(ViewName::DoubleRevenueView, player.DoubleRevenueTime())},
          {"DoubleDamage", Boost(ViewName::DoubleDamageView, player.DoubleDamageTime())},
          {"page", Page()}};
}

}  // namespace mergefort
