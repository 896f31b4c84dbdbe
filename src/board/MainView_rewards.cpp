// The rewards the main screen hands out itself: the treasure chest offer, the spin reward left
// pending, the reset after an evolution and the announcement of an unlocked function.
#include <string>

#include "analytics/AnalyticsEvent.h"
#include "board/CellItem.h"
#include "board/MainView.h"
#include "board/MainView_local.h"
#include "board/MergeItem.h"
#include "board/StageHooks.h"
#include "config/GameConfig.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routines.h"
#include "engine/UiTween.h"
#include "game/GameManager.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemModule.h"
#include "modules/TurntableReward.h"
#include "player/PlayerInfo.h"
#include "services/effects/TweenTreasureFinal.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

using mainview::Player;

namespace {

constexpr float kTreasureStaySeconds = 15;
// The tween group of the chest's "Group_Box_Move" that wobbles it while it waits.
constexpr int kTreasureWobbleGroup = 2;
constexpr int kEvolutionGold = 100;

void EndTreasureOffer() {
  if (GameManager* manager = GameManager::Instance) {
    manager->isTreasureReward = false;
    manager->TreasureRewardCD = GameConfig::TreasureRewardCD;
  }
}

}  // namespace

void MainView::ShopVideoRewardTitle(bool show) {
  if (objVideoReward)
    objVideoReward->SetActive(show);
}

void MainView::ShowTreasureReward(bool show) {
  if (!groupTreasure)
    return;
  groupTreasure->SetActive(show);
  if (!show)
    return;
  // The entry animation's end starts the chest's stay.
  engine::ResetTweenGroup(*groupTreasure, 0);
  engine::PlayTweenGroup(*groupTreasure, 0, true, [self = engine::Ref<MainView>(this)] {
    if (self)
      self->TreasureTween1();
  });
}

void MainView::TreasureTween1() {
  if (!groupTreasure)
    return;
  if (engine::GameObject* box = groupTreasure->Find("Group_Box_Move"))
    engine::PlayTweenGroup(*box, kTreasureWobbleGroup, true);
  engine::Routines& routines = engine::Engine::Get().routines();
  routines.Stop(treasureTweenCoroutine);
  treasureTweenCoroutine = routines.Start(*this, TreasureStay());
}

engine::Routine MainView::TreasureStay() {
  co_await engine::WaitForSeconds(kTreasureStaySeconds);
  // The chest flies off unopened.
  engine::GameObject* box = groupTreasure ? groupTreasure->Find("Group_Box_Move") : nullptr;
  if (auto* flight = box != nullptr ? box->GetComponent<TweenTreasureFinal>() : nullptr) {
    flight->TweenMove([self = engine::Ref<MainView>(this)] {
      if (self)
        self->TreasureTween3();
    });
    co_return;
  }
  TreasureTween3();
}

void MainView::TreasureTween3() {
  if (groupTreasure)
    groupTreasure->SetActive(false);
  EndTreasureOffer();
  engine::Engine::Get().routines().Stop(treasureTweenCoroutine);
}

void MainView::OnTreasureClick() {
  AnalyticsEvent::SendEventByID("Box_Tap");
  if (groupTreasure)
    groupTreasure->SetActive(false);
  engine::Engine::Get().routines().Stop(treasureTweenCoroutine);
  OpenView(ViewName::TreasureBoxView);
  EndTreasureOffer();
}

void MainView::CheckTurntableReward() {
  // The wheel's own table: the next start pays what the wheel showed before the quit.
  TurntableReward::PayPending();
}

void MainView::OnEvolutionDataChange(const EventData&) {
  if (ShopItemModule* shop = ModuleManager::GetShopModule())
    shop->ClearDatasCount();
  PlayerInfo& player = Player();
  player.SetLevel(1);
  player.UnLockMaxItemLevel(1);
  OnRefreshPlayerInfo();
  if (board_) {
    for (const auto& ref : board_->listCellItem) {
      if (CellItem* cell = ref.Get()) {
        if (MergeItem* piece = cell->GetHeldItem())
          piece->gameObject()->Destroy();
        cell->unshownEntry.clear();  // an evolution starts the board afresh
      }
    }
  }
  ClearRunwayList();
  if (board_)
    board_->CreateGuideItem(1, Board::CellFightMaxCount, false);
  StageHooks::SetIsBoss(false);
  StageHooks::GoLevel(1);
  player.Gold(kEvolutionGold);
  OnRefreshBossInfo();
}

void MainView::OnFunctionUnLock(const EventData& data) {
  const Function function = data.As<Function>();
  ShowFunctionUnLockTweenEvent = [function] {
    MainView::OpenView(ViewName::FunctionUnLockView, function);
  };
  const auto showing = [](std::string_view name) {
    const ViewBase* view = Singleton<ViewManager>::GetSingleton().GetView(name);
    return view != nullptr && view->IsOpen();  // a closing one has run its pending opening
  };
  if (!showing(ViewName::UnLockNewMergeView) && !showing(ViewName::LevelUpView)) {
    // Shown now: the next dialog to close must not show it again.
    ShowFunctionUnLockTweenEvent = nullptr;
    OpenView(ViewName::FunctionUnLockView, function);
  }
  engine::Button* target = function == Function::Spin     ? btnSpin.Get()
                           : function == Function::Boosts ? btnBoosts.Get()
                                                          : btnQuests.Get();
  if (groupFunctionUnLock && target != nullptr) {
    if (auto* fly = groupFunctionUnLock->GetComponent<engine::TweenPosition>())
      fly->to = groupFunctionUnLock->parent()->transform().InverseTransformPoint(
          target->transform().position());
  }
}

}  // namespace mergefort
