// The main screen's side of the board: the piece factory, the accounting of merges, moves and
// sales, the cell highlight and the delete area during a drag, new cells, egg releases, the quick
// buy and the offline earnings that the board's gold per second sizes.
#include <string>

#include "analytics/AnalyticsEvent.h"
#include "board/BoardServices.h"
#include "board/CellItem.h"
#include "board/EffectHooks.h"
#include "board/MainView.h"
#include "board/MainView_local.h"
#include "board/MergeItem.h"
#include "board/QuickBuy.h"
#include "config/GameConfig.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "game/OffLineEarnings.h"
#include "modules/MergeItemModule.h"
#include "modules/ShopItemData.h"
#include "player/PendingRewards.h"
#include "player/PlayerInfo.h"
#include "services/guide/NewUserGuideView.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

using mainview::Player;

namespace {

constexpr int kGuideFirstBuy = 1;
constexpr int kGuideMerge = 2;
constexpr int kCoinSupplyChance = 10;       // percent
// Multiplied by the income per second to size the coin offer in OnBtnQuickBuyClick.
constexpr double kCoinSupplySeconds = 300;  // of the best runway income
constexpr const engine::Vec3 kSellEffectPos{0, 50, -1};
constexpr float kSellEffectSeconds = 1.7f;

// The piece a board event carries; none for a post without one.
MergeItem* Piece(const EventData& data) {
  MergeItem* const* piece = data.TryAs<MergeItem*>();
  return piece != nullptr ? *piece : nullptr;
}

}  // namespace

MergeItem* MainView::CreateMergeItem(const MergeItemData* data, engine::GameObject* parent,
                                     bool isBox, bool isBuy, bool isGolden) {
  MergeItem* piece = MergeItem::Instantiate(data, parent, isBox, isBuy, isGolden);
  if (piece == nullptr)
    return nullptr;
  // A boxed piece is left out of the runway accounting. The save comes after it, and a failed
  // creation has returned before either, leaving the stored board as it was.
  if (!isBox)
    OnRunwayAddItem(piece);
  SaveBoard();
  return piece;
}

// Does nothing without a board, so the event handlers can call it unchecked.
void MainView::SaveBoard() const {
  if (board_)
    board_->SaveCellData();
}

// Locked and empty cells are skipped, so a position in the result is not a cell index: with cells
// 0 and 2 filled and 1 empty, the second entry comes from cell 2. The pointers are a snapshot to
// use at once, not to keep across board changes.
std::vector<MergeItem*> MainView::RunwayCellPieces() const {
  std::vector<MergeItem*> pieces;
  if (!board_)
    return pieces;
  pieces.reserve(board_->listFightCellItem.size());  // asked for at every hit
  for (const auto& ref : board_->listFightCellItem) {
    if (const CellItem* cell = ref.Get(); cell != nullptr && !cell->IsLock()) {
      if (MergeItem* piece = cell->GetItem())
        pieces.push_back(piece);
    }
  }
  return pieces;
}

void MainView::CheckDragonQueue() {
  if (board_)
    board_->CheckDragonQueue();
}

void MainView::OnCreateMergeItem(const EventData& data) {
  if (board_)
    board_->OnCreateMergeItem(data);
}

// Only drops the runway entry, found by the piece's drag index. Income and the save are handled in
// OnItemMerge.
void MainView::OnItemMergeTwoDelete(const EventData& data) {
  if (const MergeItem* consumed = Piece(data))
    RemoveRunwayItem(consumed->dragIndex);
}

void MainView::OnItemMerge(const EventData& data) {
  MergeItem* piece = Piece(data);
  if (piece == nullptr)
    return;
  // A piece without level data is logged with id 0 and gives no experience, but the rest of the
  // merge accounting still runs.
  const MergeItemData* level = piece->mergeItemData;
  engine::Engine::Get().log().Info(
      "OnItemMerge item:" + std::to_string(level != nullptr ? level->Data().id : 0) + " " +
      std::to_string(piece->dragIndex));
  if (level != nullptr)
    Player().NowLevelExp(Player().NowLevelExp() + level->MergetExp());
  piece->SetIsRunState(true);
  AnalyticsEvent::SendEvent("Cannon_Merge");
  RefreshGoldSecond();
  SaveBoard();
}

// Unlike OnItemMerge this gives no experience and sends no event. Income and the save are brought
// up to date even if the post carries no piece.
void MainView::OnMergeLevelUp(const EventData& data) {
  if (MergeItem* piece = Piece(data))
    piece->SetIsRunState(true);
  RefreshGoldSecond();
  SaveBoard();
}

void MainView::SetDeleteAreaLook(float alpha, float scale) {
  engine::GameObject* area = picDelete.Get();
  if (area == nullptr)
    return;
  // The sprite is optional: without one the area still changes size. A drag sets full opacity and
  // 1.2 scale, its end restores 0.7 and 1.
  if (auto* sprite = area->GetComponent<engine::Sprite>())
    sprite->SetAlpha(alpha);
  area->transform().SetLocalScale({scale, scale, scale});
}

void MainView::OnDragStart(const EventData&) {
  SetDeleteAreaLook(1, 1.2f);
}

void MainView::OnDragMove(const EventData& data) {
  if (!board_)
    return;
  // The cell a dragged piece points at: the cell itself, or the cell holding the piece under it.
  const engine::GameObject* surface = data.As<engine::GameObject*>();
  const CellItem* target = surface != nullptr ? surface->GetComponentInParent<CellItem>() : nullptr;
  // Every cell is written on each move, which also clears the cell highlighted before. Cells are
  // matched by index; with no surface or no cell under it, all of them go dark.
  for (const auto& ref : board_->listCellItem) {
    if (CellItem* cell = ref.Get())
      cell->SetHight(target != nullptr && cell->CellIndex() == target->CellIndex());
  }
}

void MainView::OnDragEnd(const EventData&) {
  if (board_) {
    for (const auto& ref : board_->listCellItem) {
      if (CellItem* cell = ref.Get())
        cell->SetHight(false);
    }
  }
  SetDeleteAreaLook(0.7f, 1);
}

// Moving a piece can change what earns on the runway, so income is worked out again before the
// board is saved.
void MainView::OnDragMoveCell(const EventData&) {
  RefreshGoldSecond();
  SaveBoard();
}

void MainView::OnDeleteMergeItem(const EventData& data) {
  MergeItem* piece = Piece(data);
  if (piece == nullptr)
    return;
  BoardServices::PlaySound("delete_Item");
  piece->SetIsRunState(false);
  piece->SetIsFight(false);
  // The piece is stopped and taken off the runway before the refresh, so the new income no longer
  // counts it. The piece is still read below, so it has to stay alive through this handler.
  RemoveRunwayItem(piece->dragIndex);
  RefreshGoldSecond();
  if (const MergeItemData* level = piece->mergeItemData) {
    PlayerInfo& player = Player();
    // The sale value counts twice: as gold to spend and in the lifetime earnings.
    player.Gold(player.Gold() + level->DeleteItemValue());
    player.TotalEarnings(player.TotalEarnings() + level->DeleteItemValue());
  }
  EffectHooks::ShowEffect(GameConfig::Effect_Sell, picDelete.Get(), kSellEffectPos,
                          kSellEffectSeconds);
  SaveBoard();
}

void MainView::OnRunwayAddItemEvent(const EventData& data) {
  OnRunwayAddItem(Piece(data));
}

void MainView::OnCellCountChange(const EventData& data) {
  // The event carries the cell count as an int. The board takes it in before the save, so the new
  // cells are stored too.
  if (board_)
    board_->OnRefreshCellInfo(true, data.As<int>());
  SaveBoard();
}

void MainView::OnSaveCellEvent(const EventData&) {
  SaveBoard();
}

void MainView::OnBtnQuickBuyClick() {
  if (quickBuyShopData == nullptr || !board_) {
    BoardServices::PlaySound("click_Btn");
    return;
  }
  PlayerInfo& player = Player();
  // Read once and kept: raising the buy count below can change the price, and the player must pay
  // the one that was checked.
  const double price = quickBuyShopData->Price(ShopUnLockType::Gold);
  // Gold equal to the price is enough. This test comes before the one for a free cell, so a player
  // short of both is told about coins.
  if (price > player.Gold()) {
    // The chance is rolled only from all-time level 2 on; 10 of the 100 possible values bring the
    // offer, the rest just a tip.
    const bool offerSupply = player.TotalUnLockMaxItemLevel() >= 2 &&
                             engine::Engine::Get().random().Range(0, 100) < kCoinSupplyChance;
    if (!offerSupply) {
      BoardServices::ShowTips(GameConfig::Tip_NoEnougthCoins);
    } else {
      // The offer is worth 300 seconds of income: at 50 gold per second, 15000.
      OpenView(ViewName::CoinSupplyView,
               CoinSupplyOffer{quickBuyShopData, GetItemsScendGold() * kCoinSupplySeconds});
    }
    BoardServices::PlaySound("click_Btn");
    return;
  }
  std::vector<CellItem*> empty = board_->GetNullCellItem();
  if (empty.empty()) {
    BoardServices::ShowTips(GameConfig::Tip_NoCell);
    BoardServices::PlaySound("click_Btn");
    return;
  }
  BoardServices::PlaySound("buy_Item");
  NewUserGuideView* guide = NewUserGuideView::Instance;
  // Without a guide, or once its first step is played, the piece goes to a random free cell. The
  // list is known not to be empty here.
  if (guide == nullptr || guide->IsPlayed(kGuideFirstBuy)) {
    CellItem* cell = empty[engine::Engine::Get().random().Range(0, static_cast<int>(empty.size()))];
    board_->CreateMergeItem(EventData::Array(CreateItemType::Buy, quickBuyShopData->Data().itemID),
                            cell, false);
  } else {
    // The guide's first purchase lands beside the first piece, where the merge step points.
    board_->CreateGuideItem(1, Board::CellFightMaxCount + 1, false);
    // The finished step is closed before the merge step starts, so the two do not overlap.
    guide->CloseGuide(kGuideFirstBuy);
    guide->StartGuide(kGuideMerge);
    AnalyticsEvent::SendEventByID("First_Buy");
  }
  ShopItemData* bought = quickBuyShopData;  // the price change below may re-choose the offer
  player.Gold(player.Gold() - price);
  bought->BuyCount(bought->BuyCount() + 1);
  AnalyticsEvent::SendEventByID("Get_Dragon");
  OnRefreshPlayerInfo();
}

void MainView::OnOffLineReward() {
  const OffLineReward r = OffLineEarnings::GetOffLineReward(GetItemsScendGold());
  // A negative reward counts as none, so it can never reduce gold or what is owed.
  const double earned = r.reward > 0 ? r.reward : 0;
  // Gold the dialog showed and has not paid (the app went while it showed, or came back from the
  // background over it) is owed still: it is shown again, with what was earned since added.
  const double owed = PendingRewards::OffLineGold();
  if (owed <= 0 && earned <= 0)
    return;
  // A short absence is paid straight away with no dialog, but only if nothing is owed. Any owed
  // gold leads to the dialog, however short the span.
  if (owed <= 0 && r.span < GameConfig::OffLineRewardTime) {
    PlayerInfo& player = Player();
    player.Gold(player.Gold() + earned);
    player.TotalEarnings(player.TotalEarnings() + earned);
    return;
  }
  // Stored before the view opens, so the sum is still owed if the app ends while the dialog shows.
  // With 200 owed and 50 newly earned, 250 is stored and shown; no gold is paid on this path.
  PendingRewards::OffLineGold(owed + earned);
  OpenView(ViewName::OffLineRewardView, owed + earned);
}

}  // namespace mergefort
