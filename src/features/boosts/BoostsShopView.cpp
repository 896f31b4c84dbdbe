/*
 * Runs the gold pack page of the menu: finds the entries, prices them on opening and answers a
 * purchase with a reward notice. Open turns the board into one gold-per-second figure through
 * PricingLevel and hands it to every entry that has a table row. The entries do the selling
 * themselves and report back through the OnBuyBoostsResult event, which this page listens to
 * between RegisterEvent and CancelEvent.
 */
#include "features/boosts/BoostsShopView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/CellItem.h"
#include "board/MainView.h"
#include "board/MergeItem.h"
#include "core/EventDispatcher.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "features/boosts/BoostsShopItem.h"
#include "features/menu/MenuView.h"
#include "features/rewards/RewardView.h"
#include "modules/BoostsShopModule.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

// The order matters: the entry at index i shows row i of the pack table.
constexpr const char* kEntryPaths[BoostsShopView::kEntryCount] = {"GroupList/Grid/BoostsShopItem",
                                                                  "GroupList/Grid/BoostsShopItem1",
                                                                  "GroupList/Grid/BoostsShopItem2"};

}  // namespace

void BoostsShopView::InitView(MenuView& menu) {
  const engine::GameObject& root = *gameObject();
  for (int i = 0; i < kEntryCount; ++i) {
    listItem[static_cast<size_t>(i)] = root.FindComponent<BoostsShopItem>(kEntryPaths[i]);
    // A missing entry is only logged; the loops over listItem skip its empty slot.
    if (!listItem[static_cast<size_t>(i)])
      engine::Engine::Get().log().Error(std::string("BoostsShopView: no entry at ") +
                                        kEntryPaths[i]);
  }
  MenuViewBase::InitView(menu);
}

void BoostsShopView::RegisterEvent() {
  MenuViewBase::RegisterEvent();
  engine::Ref<BoostsShopView> self(this);
  for (const auto& entry : listItem) {
    if (entry) {
      // Init may run again later without effect, so it does not matter whether the entry was
      // initialized before this point.
      entry->Init();
      // Asked at each tap, not once here: the page and the menu around it must both be open, or
      // the tap buys nothing.
      entry->canBuy = [self] {
        const BoostsShopView* page = self.Get();
        return page != nullptr && page->IsOpen() && page->menu() != nullptr &&
               page->menu()->IsOpen();
      };
    }
  }
  EventDispatcher::Instance().AddListenerTrigger(
      EventNameList::OnBuyBoostsResult,
      EventHandler::Bind(this, &BoostsShopView::OnBuyBoostsResult));
}

void BoostsShopView::CancelEvent() {
  // Names the same event, object and method as the registration in RegisterEvent; the two have to
  // be changed together.
  EventDispatcher::Instance().RemoveListenerTrigger(
      EventNameList::OnBuyBoostsResult,
      EventHandler::Bind(this, &BoostsShopView::OnBuyBoostsResult));
}

int BoostsShopView::PricingLevel() {
  const MergeItemModule* cannons = ModuleManager::GetMergeItemModule();
  const MainView* main = MainView::Instance;
  // Without the cannon table or a board the packs are priced by level 1, the same floor as for an
  // empty board.
  if (cannons == nullptr || main == nullptr || main->board() == nullptr)
    return 1;
  std::vector<int> levels;
  for (const auto& cannon : cannons->listData)
    levels.push_back(cannon->Data().level);
  std::vector<int> pieces;
  for (const auto& ref : main->board()->listCellItem) {
    const CellItem* cell = ref.Get();
    // Cells that are gone or hold no cannon add nothing to the list.
    if (const MergeItem* piece = cell != nullptr ? cell->GetHeldItem() : nullptr)
      pieces.push_back(piece->Level());
  }
  // The floor of 1 keeps the result a real cannon level when there is nothing to merge.
  return std::max(ViewTools::MaxLevelAfterMerging(levels, pieces), 1);
}

void BoostsShopView::Open() {
  MenuViewBase::Open();
  const BoostsShopModule* packs = ModuleManager::GetBoostsShopModule();
  const MergeItemModule* cannons = ModuleManager::GetMergeItemModule();
  if (packs == nullptr || cannons == nullptr)
    return;
  const MergeItemData* best = cannons->GetDataByLevel(PricingLevel());
  // If the table has no cannon of that level, the packs still show, but with a worth of 0 gold.
  const double goldSecond = best != nullptr ? best->GoldSecond() : 0;
  for (size_t i = 0; i < listItem.size(); ++i) {
    BoostsShopItem* entry = listItem[i].Get();
    if (entry == nullptr)
      continue;
    // With two table rows the third entry is hidden; with four, the fourth row is never reached,
    // as the loop runs over the entries.
    const bool shown = i < packs->listData.size();
    entry->gameObject()->SetActive(shown);
    if (shown)
      entry->Refresh(*packs->listData[i], goldSecond);
  }
}

void BoostsShopView::OnBuyBoostsResult(const EventData& data) {
  const double* gold = data.TryAs<double>();
  // A payload of another type is ignored and shows no notice.
  if (gold == nullptr)
    return;
  engine::Ref<BoostsShopView> self(this);
  RewardView::ShowReward("ui_icon_gold", "+" + ViewTools::GoldToString(*gold, "F1"), [self] {
    // The notice runs this later, when the page or its menu may be gone, so both are looked up
    // again here.
    BoostsShopView* page = self.Get();
    if (page != nullptr && page->menu() != nullptr)
      page->menu()->ShowAddCurrencyTween(AddCurrencyTween::Currency::Gold, page->btnClose.Get());
  });
}

}  // namespace mergefort
