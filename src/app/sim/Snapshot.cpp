/*
 * Copies the running game's state into a Snapshot the caller owns, so that later decisions read
 * plain values instead of game objects. See calls one reader per area in a fixed order, and each
 * overwrites its own fields, falling back to zero, false or an empty list when its source object
 * is absent. The same Snapshot can come back look after look, so a field left untouched would
 * still show the previous look's value. ViewShown answers from the copied list and does not go
 * back to the game.
 */
#include "app/sim/Snapshot.h"

#include <algorithm>

#include "app/GameSession.h"
#include "battle/LevelManager.h"
#include "board/Board.h"
#include "board/CellItem.h"
#include "board/MainView.h"
#include "board/MergeItem.h"
#include "core/Singleton.h"
#include "modules/MergeItemModule.h"
#include "modules/ShopItemData.h"
#include "player/PlayerInfo.h"
#include "services/ads/ADManager.h"
#include "services/guide/NewUserGuideView.h"
#include "ui/ViewManager.h"

namespace mergefort::sim {

namespace {

// Reading makes no profile: before the game has loaded one there is none to show.
SeenProfile ProfileSeen() {
  if (!Singleton<PlayerInfo>::Exists())
    return {};
  const PlayerInfo& p = Singleton<PlayerInfo>::GetSingleton();
  return {.gold = p.Gold(),
          .totalEarnings = p.TotalEarnings(),
          .level = p.Level(),
          .diamonds = p.Diamonds(),
          .crystals = p.Crystals(),
          .highestCannon = p.UnLockMaxItemLevel(),
          .allTimeCannon = p.TotalUnLockMaxItemLevel(),
          .mapLevel = p.CurMapLevel(),
          .doubleSpeedSeconds = p.DoubleSpeedTime(),
          .autoMergeSeconds = p.AutoMergeTime(),
          .doubleRevenueSeconds = p.DoubleRevenueTime(),
          .doubleDamageSeconds = p.DoubleDamageTime()};
}

void SeeAds(Snapshot& seen) {
  const ADManager* ads = ADManager::Instance;
  seen.videoReady = ads != nullptr && ads->IsReadyVideoAd();
  seen.videoOut = ads != nullptr && ads->isVideoOut();
}

void SeeMainScreen(Snapshot& seen) {
  const MainView* main = MainView::Instance;
  seen.mainScreen = main != nullptr;
  seen.goldPerSecond = main != nullptr ? Singleton<PlayerInfo>::GetSingleton().ScendGold() : 0;
  seen.bestFiveGoldPerSecond = main != nullptr ? main->GetItemsScendGold() : 0;
  // Cleared ahead of the early return, or a main screen that has gone would leave the last look's
  // offer standing. An offer without cannon data reads as level 0, which is not the same as no
  // offer.
  seen.quickBuyLevel.reset();
  seen.quickBuyPrice = 0;
  if (main == nullptr || main->quickBuyShopData == nullptr)
    return;
  const ShopItemData& offer = *main->quickBuyShopData;
  const MergeItemData* cannon = offer.GetMergeItemData();
  seen.quickBuyLevel = cannon != nullptr ? cannon->Data().level : 0;
  seen.quickBuyPrice = offer.goldPrice;
}

void SeeStage(Snapshot& seen) {
  const LevelManager* level = LevelManager::instance;
  seen.stage = level != nullptr ? level->LevelID() : 0;
  seen.bossWaiting = level != nullptr && level->IsBoss;
  seen.kills = level != nullptr ? level->kills : 0;
}

SeenCell CellSeen(const CellItem* cell) {
  if (cell == nullptr)
    return {};
  const MergeItem* piece = cell->GetHeldItem();
  return {.exists = true,
          .cellIndex = cell->CellIndex(),
          .locked = cell->IsLock(),
          .holdsPiece = piece != nullptr,
          .box = piece != nullptr && piece->IsBox(),
          .level = piece != nullptr ? piece->Level() : 0,
          .unshown = !cell->unshownEntry.empty()};
}

void SeeBoard(Snapshot& seen) {
  const Board* board = Board::Current();
  if (board == nullptr) {
    seen.cells.clear();
    return;
  }
  // Sized to the board first, then overwritten slot by slot, so a null cell takes a default entry
  // (exists false, locked true) instead of being skipped, which would shift the positions of the
  // cells after it.
  seen.cells.resize(board->listCellItem.size());
  std::transform(board->listCellItem.begin(), board->listCellItem.end(), seen.cells.begin(),
                 [](const engine::Ref<CellItem>& cell) { return CellSeen(cell.Get()); });
}

void SeeViews(Snapshot& seen) {
  // Counts the live views written so far; slots below it are reused from the last look. With 3 old
  // entries and 2 live views, slots 0 and 1 are overwritten and the final resize drops the third;
  // with 4 live views, the fourth finds count equal to the size and appends.
  size_t count = 0;
  // Looking must not make the manager of a session that never opened a view.
  if (Singleton<ViewManager>::Exists()) {
    for (const ViewManager::ViewEntry& entry : Singleton<ViewManager>::GetSingleton().views()) {
      const ViewBase* view = entry.view.Get();
      if (view == nullptr)
        continue;
      if (count == seen.views.size())
        seen.views.emplace_back();
      SeenView& shown = seen.views[count++];
      shown.name.assign(entry.name);  // the same few names look after look: no new buffer
      shown.active = view->IsActive();
      shown.depth = view->depth();
    }
  }
  seen.views.resize(count);
}

}  // namespace

// An inactive entry does not end the search, so a later active one of the same name still counts.
bool Snapshot::ViewShown(std::string_view name) const {
  return std::any_of(views.begin(), views.end(),
                     [&](const SeenView& view) { return view.active && view.name == name; });
}

// In the order of the dump's sections: the main screen's rate makes the profile of a session
// that has a main screen and none yet, before the profile is read.
void See(GameSession& /*session*/, Snapshot& seen) {
  SeeAds(seen);
  SeeBoard(seen);
  SeeMainScreen(seen);
  const NewUserGuideView* guide = NewUserGuideView::Instance;
  seen.guideStep = guide != nullptr ? guide->NowGuideID : 0;
  seen.profile = ProfileSeen();
  SeeStage(seen);
  SeeViews(seen);
}

}  // namespace mergefort::sim
