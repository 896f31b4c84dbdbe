/*
 * Passes calls from the battle on to the main screen if there is one at that moment.
 */
#include "battle/BattleLinks.h"

#include "board/MainView.h"
#include "engine/GameObject.h"

namespace mergefort::BattleLinks {

namespace {

// Reads Instance anew on each call, so a screen that has opened or gone since the last call is
// noticed. Calls made without a screen are dropped, not kept for later.
template <class F>
void OnMainView(F&& call) {
  if (MainView* view = MainView::Instance)
    call(*view);
}

}  // namespace

void StartAimShoot() {
  OnMainView([](MainView& v) { v.StartAimShoot(); });
}
void StopAimShoot() {
  OnMainView([](MainView& v) { v.StopAimShoot(); });
}
void FindEnemy() {
  OnMainView([](MainView& v) { v.FindEnemy(); });
}
void OnRefreshBossInfo() {
  OnMainView([](MainView& v) { v.OnRefreshBossInfo(); });
}
void OpenStageLevelTween(int level) {
  OnMainView([level](MainView& v) { v.OpenStageLevelTween(level); });
}
void OpenBossLevelTween(int level) {
  OnMainView([level](MainView& v) { v.OpenBossLevelTween(level); });
}

// Tests the pointer itself, because OnMainView hands back no result.
engine::GameObject* GoldParent() {
  MainView* view = MainView::Instance;
  return view != nullptr ? view->GoldParent() : nullptr;
}

engine::GameObject* GoldPoint() {
  MainView* view = MainView::Instance;
  return view != nullptr ? view->GoldPoint() : nullptr;
}

}  // namespace mergefort::BattleLinks
