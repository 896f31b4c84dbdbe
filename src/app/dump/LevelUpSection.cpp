/*
 * Reports everything around levelling up: the queue of waiting levels, the level-up dialog, and
 * the upgrade offers made after a buy or a merge. The queue lives on the main view, the
 * probability on the profile and the dialogs in the view manager, so each part can be null while
 * the others have values.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "board/MainView.h"
#include "board/MergeItem.h"
#include "core/Singleton.h"
#include "features/levelup/BuyLevelUpView.h"
#include "features/levelup/LevelUpView.h"
#include "features/levelup/MergeLevelUpView.h"
#include "modules/MergeItemModule.h"
#include "player/PlayerInfo.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

// Null, not 0, stands for no cannon, so an offer that is not filled in cannot be mistaken for a
// level.
nlohmann::json LevelOf(const MergeItemData* cannon) {
  return cannon != nullptr ? nlohmann::json(cannon->Data().level) : nullptr;
}

nlohmann::json Dialog(const LevelUpView* view) {
  if (view == nullptr)
    return nullptr;
  nlohmann::json slots = nlohmann::json::array();
  // type and values are parallel arrays sharing one index, so values must be at least as long as
  // type.
  for (size_t i = 0; i < view->type.size(); ++i) {
    // Slots with a value of 0 or less are left out. Values of 50, 0 and 3 give two entries, from
    // slots 0 and 2, so an entry's position is not its slot number.
    if (view->values[i] > 0)
      slots.push_back({{"type", static_cast<int>(view->type[i])}, {"value", view->values[i]}});
  }
  return {{"open", view->IsOpen()}, {"level", view->level}, {"slots", slots}};
}

nlohmann::json BuyOffer(const BuyLevelUpView* view) {
  if (view == nullptr)
    return nullptr;
  return {{"open", view->IsOpen()},
          {"bought", LevelOf(view->buyItemData)},
          {"upgraded", LevelOf(view->newItemData)},
          {"isLevelUp", view->isLevelUp}};
}

// Differs from the buy offer in holding on to a piece as well as cannon data; "pieceThere" tells
// only whether that reference is set.
nlohmann::json MergeOffer(const MergeLevelUpView* view) {
  if (view == nullptr)
    return nullptr;
  return {{"open", view->IsOpen()},
          {"merged", LevelOf(view->oldItemData)},
          {"upgraded", LevelOf(view->newItemData)},
          {"pieceThere", static_cast<bool>(view->mergeItem)},
          {"isLevelUp", view->isLevelUp}};
}

}  // namespace

nlohmann::json DumpLevelUp(GameSession&) {
  const ViewManager& views = Singleton<ViewManager>::GetSingleton();
  const MainView* main = MainView::Instance;
  return {{"queue", main != nullptr ? nlohmann::json(main->levelUpQueue) : nullptr},
          {"buyProbability", Singleton<PlayerInfo>::GetSingleton().BuyLevelUpProbability()},
          {"dialog", Dialog(views.GetView<LevelUpView>(ViewName::LevelUpView))},
          {"buyOffer", BuyOffer(views.GetView<BuyLevelUpView>(ViewName::BuyLevelUpView))},
          {"mergeOffer", MergeOffer(views.GetView<MergeLevelUpView>(ViewName::MergeLevelUpView))}};
}

}  // namespace mergefort
