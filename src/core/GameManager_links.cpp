// The bootstrap's calls into the systems built above the core. Each function is the one place
// where its system plugs in; until that system is part of the build, the call does what the game
// does without it: no view manager opens nothing, no main screen has no egg queue, no offline
// payout on resume and no badges to show, no ad manager has no video ready, no sound manager
// plays nothing, and there is no guide overlay to prepare.
#include "core/GameManager.h"

namespace mergefort {

// ViewManager.SetRoot(UIRoot).
void GameManager::HandViewRoot() {}

// ViewManager.OpenView(viewName); a view without a template opens nothing.
void GameManager::OpenView(std::string_view) {}

// The view manager holds a "MainView".
bool GameManager::MainViewExists() const {
  return false;
}

// MainView.CheckDragonQueue() while the main screen is active.
void GameManager::CheckMainViewDragonQueue() {}

// MainView.OnOffLineReward() (which pays through OffLineEarnings).
void GameManager::PayOffLineRewardOnResume() {}

// MainView.ShopVideoRewardTitle(show).
void GameManager::ShowShopVideoRewardTitle(bool) {}

// MainView.ShowTreasureReward(true).
void GameManager::ShowTreasureReward() {}

// ADManager.Instance exists and CheckIsReadyVideoAd().
bool GameManager::IsVideoAdReady() const {
  return false;
}

// PlaySoundManager plays the music `name`.
void GameManager::PlayMusic(std::string_view) {}

// guideView.InitView().
void GameManager::InitGuideView() {}

}  // namespace mergefort
