// The bootstrap's calls into the systems built above the core. Each function is the one place
// where its system plugs in; while a system is missing from the session the call does what the
// game does without it: no main screen has no egg queue, no offline payout on resume and no badge
// to show, no ad manager has no video ready, no sound manager plays nothing, and no guide overlay
// has nothing to prepare.
#include "core/GameManager.h"

#include "board/MainView.h"
#include "core/Singleton.h"
#include "services/guide/NewUserGuideView.h"
#include "services/sound/PlaySoundManager.h"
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

void GameManager::PlayMusic(std::string_view name) {
  if (PlaySoundManager* sound = PlaySoundManager::Instance)
    sound->PlayMusic(name);
}

void GameManager::InitGuideView() {
  if (NewUserGuideView* guide = NewUserGuideView::Instance)
    guide->InitView();
}

}  // namespace mergefort
