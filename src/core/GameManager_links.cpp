// The bootstrap's calls into the systems built above the core. Each function is the one place
// where its system plugs in; until that system is part of the build, the call does what the game
// does without it: no view manager opens nothing, no main screen has no egg queue, no offline
// payout on resume and no badges to show, no ad manager has no video ready, no sound manager
// plays nothing, and there is no guide overlay to prepare.
#include "core/GameManager.h"

#include "board/MainView.h"
#include "core/Singleton.h"
#include "services/guide/NewUserGuideView.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

void GameManager::HandViewRoot() {
  Singleton<ViewManager>::GetSingleton().SetRoot(UIRoot.Get());
}

// A view without a template opens nothing.
void GameManager::OpenView(std::string_view viewName) {
  Singleton<ViewManager>::GetSingleton().OpenView(viewName);
}

bool GameManager::MainViewExists() const {
  return Singleton<ViewManager>::GetSingleton().GetView(ViewName::MainView) != nullptr;
}

void GameManager::CheckMainViewDragonQueue() {
  if (MainView* main = MainView::Instance; main != nullptr && main->IsActive())
    main->CheckDragonQueue();
}

void GameManager::PayOffLineRewardOnResume() {
  if (MainView* main = MainView::Instance)
    main->OnOffLineReward();
}

void GameManager::ShowShopVideoRewardTitle(bool show) {
  if (MainView* main = MainView::Instance)
    main->ShopVideoRewardTitle(show);
}

void GameManager::ShowTreasureReward() {
  if (MainView* main = MainView::Instance)
    main->ShowTreasureReward(true);
}

// ADManager.Instance exists and CheckIsReadyVideoAd().
bool GameManager::IsVideoAdReady() const {
  return false;
}

// PlaySoundManager plays the music `name`.
void GameManager::PlayMusic(std::string_view) {}

void GameManager::InitGuideView() {
  if (NewUserGuideView* guide = NewUserGuideView::Instance)
    guide->InitView();
}

}  // namespace mergefort
