/*
 * Reports the treasure reward's countdown and presence, the board's free cells and the treasure
 * dialog; the whole result is null without a GameManager.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "board/MainView.h"
#include "core/Singleton.h"
#include "features/treasure/TreasureBoxView.h"
#include "game/GameManager.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

nlohmann::json DumpTreasure(GameSession&) {
  const GameManager* manager = GameManager::Instance;
  if (manager == nullptr)
    return nullptr;
  const MainView* main = MainView::Instance;
  const Board* board = main != nullptr ? main->board() : nullptr;
  // "freeCells" is 0 both for a full board and for no board at all, and "dialog" stays null unless
  // the view is found below.
  nlohmann::json dump = {
      {"countdown", manager->TreasureRewardCD},
      {"onScreen", manager->isTreasureReward},
      {"freeCells", board != nullptr ? static_cast<int>(board->GetNullCellItem().size()) : 0},
      {"dialog", nullptr}};
  const auto* view =
      Singleton<ViewManager>::GetSingleton().GetView<TreasureBoxView>(ViewName::TreasureBoxView);
  if (view != nullptr)
    dump["dialog"] = {{"open", view->IsOpen()}, {"rewardType", view->rewardType}};
  return dump;
}

}  // namespace mergefort
