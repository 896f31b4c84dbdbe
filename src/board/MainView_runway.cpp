// The runway list and gold per second. Gold per second is a rate, not an income: nothing pays it
// each second. The rounded rate of the pieces on runway cells is what the profile shows; the
// five best pieces of the list size the offline earnings, the coin supply and gold packs.
#include <algorithm>
#include <cmath>
#include <string>

#include "board/MainView.h"
#include "board/MergeItem.h"
#include "board/PieceBattle.h"
#include "board/StageHooks.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "modules/MergeItemModule.h"
#include "player/PlayerInfo.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

constexpr size_t kBestPieces = 5;

double PieceGoldSecond(const MergeItem& piece) {
  return piece.mergeItemData != nullptr ? piece.mergeItemData->GoldSecond() : 0;
}

}  // namespace

double MainView::SumFightGold(const std::vector<RunwayGold>& pieces) {
  double sum = 0;
  for (const RunwayGold& p : pieces) {
    if (p.isFight)
      sum += p.goldSecond;
  }
  return std::round(sum);
}

double MainView::SumBestFiveGold(std::vector<RunwayGold> pieces) {
  std::stable_sort(pieces.begin(), pieces.end(), [](const RunwayGold& a, const RunwayGold& b) {
    return a.goldSecond > b.goldSecond;
  });
  double sum = 0;
  for (size_t i = 0; i < pieces.size() && i < kBestPieces; ++i)
    sum += pieces[i].goldSecond;
  return sum;
}

void MainView::OnRunwayAddItem(MergeItem* piece) {
  if (piece == nullptr)
    return;
  std::erase_if(listMergeRunItem, [](const engine::Ref<MergeItem>& p) { return !p; });
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  engine::Engine::Get().log().Info("OnRunwayAddItem:" + std::to_string(listMergeRunItem.size()) +
                                   " " + std::to_string(player.RunwayCount()));
  if (static_cast<int>(listMergeRunItem.size()) >= player.RunwayCount())
    return;  // a full list leaves the piece on the board, earning nothing
  // A cannon already earning that is dropped on the runway entrance again earns once.
  if (std::any_of(listMergeRunItem.begin(), listMergeRunItem.end(),
                  [piece](const auto& p) { return p.Get() == piece; }))
    return;
  piece->SetIsRunState(true);
  listMergeRunItem.emplace_back(piece);
  RefreshGoldSecond();
  SaveBoard();
}

void MainView::RemoveRunwayItem(int dragIndex) {
  std::erase_if(listMergeRunItem, [dragIndex](const engine::Ref<MergeItem>& p) {
    return !p || p->dragIndex == dragIndex;
  });
}

std::vector<const MergeItem*> MainView::RunwayPieces() const {
  std::vector<const MergeItem*> pieces;
  for (const auto& ref : listMergeRunItem) {
    if (const MergeItem* piece = ref.Get())
      pieces.push_back(piece);
  }
  return pieces;
}

void MainView::ClearRunwayList() {
  listMergeRunItem.clear();
}

void MainView::RefreshGoldSecond() {
  // Asked every game second: the list is built in memory kept for it, and the text payload is
  // made only for someone who hears it.
  runwayGold_.clear();
  for (const auto& ref : listMergeRunItem) {
    if (const MergeItem* piece = ref.Get())
      runwayGold_.push_back({PieceGoldSecond(*piece), piece->IsFight()});
  }
  const double rate = SumFightGold(runwayGold_);
  Singleton<PlayerInfo>::GetSingleton().ScendGold(rate);
  EventDispatcher& events = EventDispatcher::Instance();
  if (events.IsHeard(RSEventType::eTriggerEvent, EventNameList::OnScendGoldChange))
    events.InvokeTrigger(EventNameList::OnScendGoldChange, ViewTools::GoldToString(rate, "F1"));
}

double MainView::GetItemsScendGold() const {
  std::vector<RunwayGold> pieces;
  pieces.reserve(listMergeRunItem.size());
  for (const auto& ref : listMergeRunItem) {
    if (const MergeItem* piece = ref.Get())
      pieces.push_back({PieceGoldSecond(*piece), piece->IsFight()});
  }
  return SumBestFiveGold(std::move(pieces));
}

void MainView::FindEnemy() {
  if (StageHooks::HasEnemies())
    StartAimShoot();
}

void MainView::StartAimShoot() {
  for (MergeItem* piece : RunwayCellPieces()) {
    if (piece->IsFight() && !piece->IsMouseDown() && piece->itemController != nullptr)
      piece->itemController->AimNearestBrick();
  }
}

void MainView::StopAimShoot() {
  for (MergeItem* piece : RunwayCellPieces()) {
    if (piece->IsFight() && piece->itemController != nullptr)
      piece->itemController->StopAimNearestBrick();
  }
}

}  // namespace mergefort
