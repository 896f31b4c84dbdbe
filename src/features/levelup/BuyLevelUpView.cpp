/*
 * Offers a bought cannon again at a higher level. OnOpen counts the board's cannons, picks a range
 * below the highest unlocked level, draws the new level from it and shows both cannons through the
 * base class. Paying only replaces the cannon held in PendingRewards; OnClose then creates
 * whichever one is held, so accepting and declining end on the same path.
 */
#include "features/levelup/BuyLevelUpView.h"

#include "board/CellItem.h"
#include "board/MainView.h"
#include "board/MergeItem.h"
#include "config/GameConfig.h"
#include "config/GameEnums.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "modules/MergeItemModule.h"
#include "player/PendingRewards.h"
#include "player/PlayerInfo.h"
#include "services/tips/TipsView.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

int CountAt(const std::map<int, int>& counts, int level) {
  const auto it = counts.find(level);
  return it != counts.end() ? it->second : 0;
}

}  // namespace

std::string_view BuyLevelUpView::GetViewName() const {
  return ViewName::BuyLevelUpView;
}

BuyLevelUpView::Bounds BuyLevelUpView::ChooseBounds(int unlocked,
                                                    const std::map<int, int>& counts) {
  // Take level 20 as the highest unlocked. Unless the board holds exactly one 20 and at least one
  // 19, the range is 16 to 18. With both but no 18 it is 15 to 18; with an 18 but no 17 it is 15
  // to 17; with a 17 too it is 14 to 17.
  if (CountAt(counts, unlocked) != 1 || CountAt(counts, unlocked - 1) < 1)
    return {4, 2};
  if (CountAt(counts, unlocked - 2) < 1)
    return {5, 2};
  return CountAt(counts, unlocked - 3) == 0 ? Bounds{5, 3} : Bounds{6, 3};
}

void BuyLevelUpView::CountBoardCannons() {
  // Counted afresh for each draw; without a board the map stays empty, which leads to the bounds
  // {4, 2}.
  dicItemList.clear();
  const MainView* main = MainView::Instance;
  if (main == nullptr || main->board() == nullptr)
    return;
  for (const auto& ref : main->board()->listCellItem) {
    const CellItem* cell = ref.Get();
    const MergeItem* piece = cell != nullptr ? cell->GetHeldItem() : nullptr;
    if (piece != nullptr && piece->Level() > 0)
      ++dicItemList[piece->Level()];
  }
}

int BuyLevelUpView::GetUpLevel(int bought) {
  const int unlocked = Singleton<PlayerInfo>::GetSingleton().UnLockMaxItemLevel();
  CountBoardCannons();
  const Bounds bounds = ChooseBounds(unlocked, dicItemList);
  // The upper end of Range is exclusive, hence the + 1: level 20 with bounds {4, 2} calls
  // Range(16, 19) and yields 16, 17 or 18.
  const int drawn =
      engine::Engine::Get().random().Range(unlocked - bounds.lo, unlocked - bounds.hi + 1);
  // The offer must beat the purchase: a draw of 16 for a bought level 18 becomes 19.
  return drawn > bought ? drawn : bought + 1;
}

void BuyLevelUpView::OnOpen(const std::any& value) {
  // The cast succeeds only for exactly a const MergeItemData*, the type Roll passes; anything else
  // gives null and ends in the error below.
  const MergeItemData* const* bought = std::any_cast<const MergeItemData*>(&value);
  buyItemData = bought != nullptr ? *bought : nullptr;
  newItemData =
      buyItemData != nullptr ? CannonAtMost(GetUpLevel(buyItemData->Data().level)) : nullptr;
  if (buyItemData == nullptr || newItemData == nullptr) {
    engine::Engine::Get().log().Error("BuyLevelUpView: opened without a cannon to upgrade");
  } else {
    OpenOffer(*buyItemData, *newItemData);
  }
  ViewBase::OnOpen(value);
}

void BuyLevelUpView::OnTooFewDiamonds() {
  TipsView::ShowTips(GameConfig::Tip_NoEnougthDiamonds);
}

void BuyLevelUpView::Deliver() {
  // The held cannon becomes the upgraded one; the close delivers it.
  if (newItemData != nullptr)
    PendingRewards::BoughtCannon(newItemData->Data().id);
}

void BuyLevelUpView::OnClose() {
  UpgradeOfferView::OnClose();
  // Has to follow the payment, since Deliver changes the held id. An id of 0 or less means that
  // nothing is held, and no cannon is created.
  if (const int held = PendingRewards::TakeBoughtCannon(); held > 0)
    EventDispatcher::Instance().InvokeTrigger(EventNameList::CreateMergeItem,
                                              EventData::Array(CreateItemType::Buy, held));
}

}  // namespace mergefort
