// The main screen's small presentation behaviours: the boost buttons' state, the banners that
// announce stages and boosts, the currency fly-ins, the function-unlock banner, the "new" badges
// and the idle hint, a finger that shows what to do after ten seconds without a touch.
#include <string>

#include "board/BoardServices.h"
#include "board/CellItem.h"
#include "board/MainView.h"
#include "board/MainView_local.h"
#include "board/MergeItem.h"
#include "board/StageHooks.h"
#include "core/DebugTool.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/DelayedCalls.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Panel.h"
#include "engine/Routines.h"
#include "engine/Sprite.h"
#include "engine/UiTween.h"
#include "game/GameManager.h"
#include "modules/ShopItemData.h"
#include "player/PlayerInfo.h"
#include "services/effects/AddCurrencyTween.h"
#include "services/effects/CameraSize.h"
#include "services/guide/NewUserGuideView.h"
#include "ui/ViewTools.h"

namespace mergefort {

using mainview::Player;

namespace {

constexpr float kIdleHintSeconds = 10;
// Two seconds longer than the other hints, so the runway hint comes up only after the merge hint
// has had its chance.
constexpr float kIdleRunwayHintSeconds = 12;
// Counts guide steps: OpenFingerTween wants the third entry of the guide list, index 2, to be
// played before any hint shows.
constexpr size_t kGuideBeforeHints = 3;
constexpr int kGuideEvolutionReward = 6;
constexpr int kFingerRepeats = 5;
constexpr float kFiveEarningDragonX = -750;
// The key of the delayed hide. Scheduling and cancelling must use the same one, or an old hide
// would survive into the next hint.
constexpr const char* kFingerFinished = "OnPicFingerFinished";

void SetActive(engine::GameObject* o, bool active) {
  if (o != nullptr)
    o->SetActive(active);
}

// A board object's position in the space of a UI object, through the main camera.
engine::Vec3 UiPositionOf(const engine::GameObject& world, const engine::GameObject& reference) {
  // Goes from world to screen through the camera, then from screen into the parent's space. With
  // no main camera the result is the origin.
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr)
    return {};
  const engine::Vec2 screen = camera->WorldToScreenPoint(world.transform().position());
  // A local position is relative to the parent, so the conversion uses the reference's parent and
  // not the reference itself. An object without a parent takes the screen coordinates as they are.
  const engine::GameObject* parent = reference.parent();
  engine::Vec3 local = parent != nullptr
                           ? parent->transform().InverseTransformPoint({screen.x, screen.y, 0})
                           : engine::Vec3{screen.x, screen.y, 0};
  // Depth is dropped so that both ends of the finger's path lie in one plane.
  local.z = 0;
  return local;
}

}  // namespace

// ---- boost buttons ----

void MainView::CheckBoostTween(engine::GameObject* button, int seconds) {
  if (button == nullptr)
    return;
  // The two tests are opposites, so one part shows at a time: 0 seconds left gives Normal, 1
  // second gives Active.
  SetActive(button->Find("Normal"), seconds <= 0);
  SetActive(button->Find("Active"), seconds > 0);
}

void MainView::CheckDoubleSpeedTween() {
  CheckBoostTween(btnDoubleSpeed ? btnDoubleSpeed->gameObject() : nullptr,
                  Player().DoubleSpeedTime());
}

void MainView::CheckAutoMergeTween() {
  CheckBoostTween(btnAutoMerge ? btnAutoMerge->gameObject() : nullptr, Player().AutoMergeTime());
}

void MainView::CheckDoubleRevenueTween() {
  CheckBoostTween(btnDoubleRevenue ? btnDoubleRevenue->gameObject() : nullptr,
                  Player().DoubleRevenueTime());
}

void MainView::CheckDoubleDamageTween() {
  CheckBoostTween(btnDoubleDamage ? btnDoubleDamage->gameObject() : nullptr,
                  Player().DoubleDamageTime());
}

// The button's look is read from the player's remaining time, so the boost time must be set before
// this is called; otherwise the sound plays and the button stays on Normal. The three openers
// below work the same way.
void MainView::OpenDoubleSpeedTween() {
  BoardServices::PlaySound("double_Speed");
  CheckDoubleSpeedTween();
}

void MainView::OpenAutoMergeTween() {
  BoardServices::PlaySound("double_Speed");
  CheckAutoMergeTween();
}

void MainView::OpenDoubleRevenueTween() {
  BoardServices::PlaySound("double_Speed");
  CheckDoubleRevenueTween();
}

void MainView::OpenDoubleDamageTween() {
  BoardServices::PlaySound("double_Speed");
  CheckDoubleDamageTween();
}

// ---- banners ----

engine::GameObject* MainView::Banner(std::string_view banner) const {
  return gameObject()->Find("GroupAni/" + std::string(banner));
}

void MainView::ShowBanner(std::string_view banner) {
  engine::GameObject* group = Banner(banner);
  if (group == nullptr)
    return;
  // Both the group and its dragon are switched on again here because the end of an earlier run
  // left them hidden.
  group->SetActive(true);
  SetActive(group->Find("GroupDragon"), true);
  // The banner's animation hides it when it ends, and its dragon's hides the dragon.
  engine::ResetTweenGroup(*group, 0);
  // The view may be gone before the animation ends, hence the checked reference. The banner name
  // is captured as a view of the characters, not a copy, so the caller's text must outlive the
  // animation.
  engine::PlayTweenGroup(*group, 0, true, [self = engine::Ref<MainView>(this), banner] {
    if (self)
      self->CloseBannerTween(banner);
  });
}

void MainView::OpenStageLevelTween(int level) {
  // The number is written before the banner is shown, so the previous stage's text never appears.
  // A missing banner or label only skips the text.
  if (engine::GameObject* group = Banner(kStageLevelBanner)) {
    if (auto* label = group->Find("GroupDragon") != nullptr
                          ? group->Find("GroupDragon")->GetComponentInChildren<engine::Label>(true)
                          : nullptr)
      label->text = "LEVEL " + std::to_string(level);
  }
  ShowBanner(kStageLevelBanner);
}

// The level is ignored, as this banner has no number written into it.
void MainView::OpenBossLevelTween(int) {
  ShowBanner(kStageBossBanner);
}

void MainView::OpenFiveEarningTween() {
  // Switched off first so that switching on is a real change even while the rain of an earlier
  // boost is still active. GameTimer turns it off once the five-fold time is 0.
  SetActive(effectGoldRain.Get(), false);
  SetActive(effectGoldRain.Get(), true);
  BoardServices::PlaySound("double_Speed");
  ShowBanner(kFiveEarningBanner);
  // Runs after ShowBanner, which resets and starts the whole group. The dragon's own tweens are
  // then rewound and its position set last, so the fixed x holds as the starting point; y is kept
  // and z becomes 0.
  if (engine::GameObject* group = Banner(kFiveEarningBanner)) {
    if (engine::GameObject* dragon = group->Find("GroupDragon")) {
      engine::ResetTweenGroup(*dragon, 0);
      engine::Transform& t = dragon->transform();
      t.SetLocalPosition({kFiveEarningDragonX, t.localPosition().y, 0});
    }
  }
}

void MainView::OpenGoldenDragonTween() {
  BoardServices::PlaySound("double_Speed");
}

void MainView::CloseBannerTween(std::string_view banner) {
  SetActive(Banner(banner), false);
}

// Hides the dragon alone. The rest of the banner stays until its own animation ends and calls
// CloseBannerTween.
void MainView::OnBannerDragonTweenEnd(std::string_view banner) {
  if (engine::GameObject* group = Banner(banner))
    SetActive(group->Find("GroupDragon"), false);
}

// ---- fly-ins ----

void MainView::OnGlodGroupTween(const EventData&) {
  if (!groupGold)
    return;
  // Rewinding first lets a new event restart the animation from its beginning even if the last one
  // is still playing.
  engine::ResetTweenGroup(*groupGold, 0);
  engine::PlayTweenGroup(*groupGold, 0, true);
}

namespace {

// The fly-ins are drawn just above the main screen, under any dialog.
constexpr int kFlyInDepthAboveView = 9;

AddCurrencyTween* FlyIn(engine::GameObject* effect, engine::GameObject* point) {
  AddCurrencyTween* fly = effect != nullptr ? effect->GetComponent<AddCurrencyTween>() : nullptr;
  // Gold and diamonds share one fly-in object, so the destination has to be set anew before each
  // Show; without it diamonds could fly to the gold counter. A null result tells the caller to
  // skip the effect.
  if (fly != nullptr)
    fly->point = point;
  return fly;
}

}  // namespace

void MainView::TweenGetGold() {
  if (AddCurrencyTween* fly = FlyIn(addCurrencyTween.Get(), goldPoint.Get()))
    fly->Show(AddCurrencyTween::Currency::Gold, depth() + kFlyInDepthAboveView);
}

void MainView::TweenGetDiamond() {
  if (AddCurrencyTween* fly = FlyIn(addCurrencyTween.Get(), diamondPoint.Get()))
    fly->Show(AddCurrencyTween::Currency::Diamond, depth() + kFlyInDepthAboveView);
}

// Uses a second fly-in object, so crystals do not redirect a gold or diamond flight that is still
// under way.
void MainView::GetEvolutionCrystal() {
  if (AddCurrencyTween* fly = FlyIn(addCurrencyTween1.Get(), crystalPoint.Get()))
    fly->Show(AddCurrencyTween::Currency::Crystal, depth() + kFlyInDepthAboveView);
}

// Starts guide step 6 unless it was played already, with the stage paused first. The pause
// outlasts this step: OnBuyShopTechItem resumes the stage when the button of step 8 is pressed.
void MainView::OnEndTween1Reward() {
  NewUserGuideView* guide = NewUserGuideView::Instance;
  if (guide == nullptr || guide->IsPlayed(kGuideEvolutionReward))
    return;
  StageHooks::PauseLevel(true);
  guide->StartGuide(kGuideEvolutionReward);
}

// ---- the function-unlock banner ----

void MainView::ShowFunctionUnLockTween(const std::string& iconName) {
  if (picFunctionUnLockIcon)
    picFunctionUnLockIcon->spriteName = iconName;
  if (!groupFunctionUnLock)
    return;
  groupFunctionUnLock->SetActive(true);
  auto* fly = groupFunctionUnLock->GetComponent<engine::TweenPosition>();
  // Without a position tween there would be no finish callback, so the banner is hidden and the
  // unlocked buttons are refreshed at once.
  if (fly == nullptr) {
    groupFunctionUnLock->SetActive(false);
    CheckFunctionUnlock();
    return;
  }
  fly->ResetToBeginning();
  // A one-shot callback, so showing the banner repeatedly does not pile up handlers. The buttons
  // are refreshed only when the flight is over, which makes the new one appear after its icon has
  // moved.
  fly->AddOneShotFinished([self = engine::Ref<MainView>(this)] {
    if (!self)
      return;
    if (self->groupFunctionUnLock)
      self->groupFunctionUnLock->SetActive(false);
    self->CheckFunctionUnlock();
  });
  fly->PlayForward();
}

// Works everything out again from the current state and keeps nothing of its own, so it can be
// called at any time and more than once.
void MainView::CheckFunctionUnlock() {
  if (btnBoosts)
    btnBoosts->gameObject()->SetActive(IsFunctionUnLocked(Function::Boosts));
  if (btnQuests)
    btnQuests->gameObject()->SetActive(IsFunctionUnLocked(Function::Quests));
  ViewTools::CheckSignInIsComplete();
  ViewTools::CheckQuestsIsComplete();
  ViewTools::CheckSpinIsComplete();
  CheckAutoMergeTween();
  CheckDoubleSpeedTween();
  CheckDoubleRevenueTween();
  CheckDoubleDamageTween();
}

// ---- badges ----

void MainView::SetBadge(engine::Button* button, const EventData& data) {
  if (button == nullptr)
    return;
  // The event must carry a bool: true shows the badge, false hides it.
  SetActive(button->gameObject()->Find("picNewIcon"), data.As<bool>());
}

void MainView::OnShowSignInNewIcon(const EventData& data) {
  SetBadge(btnLogin.Get(), data);
}

void MainView::OnShowQuestsNewIcon(const EventData& data) {
  SetBadge(btnQuests.Get(), data);
}

void MainView::OnShowSpinNewIcon(const EventData& data) {
  SetBadge(btnSpin.Get(), data);
}

// ---- the idle hint ----

void MainView::OnFingerSlider(const EventData& data) {
  // The event carries the seconds without a touch. One hint at most is tried per call, in this
  // order: buy a piece, merge a pair, move a piece to the runway.
  const float idle = data.As<float>();
  // The finger is also hidden while auto merge or an evolution runs, however long the player has
  // been idle.
  if (idle < kIdleHintSeconds || Player().AutoMergeTime() > 0 || GameManager::isEvolutioning) {
    SetActive(picFinger.Get(), false);
    return;
  }
  if (!board_)
    return;
  NewUserGuideView* guide = NewUserGuideView::Instance;
  const bool freeCell = board_->HasNullCellItem();
  // Suggests a purchase only if it could succeed now: an offer exists, a cell is free and the gold
  // covers the price. The path is borrowed from the first guide step, with y scaled by the camera
  // size: at a scale of 1.2, a y of 200 becomes 240.
  if (quickBuyShopData != nullptr && guide != nullptr && !guide->listGuide.empty() && freeCell &&
      Player().Gold() >= quickBuyShopData->Price(ShopUnLockType::Gold)) {
    const UserGuide& first = guide->listGuide.front();
    const float s = CameraSize::cameraSize;
    OpenFingerTween({first.fingerStartPos.x, first.fingerStartPos.y * s, first.fingerStartPos.z},
                    {first.fingerEndPos.x, first.fingerEndPos.y * s, first.fingerEndPos.z},
                    first.fingerRotate);
    return;
  }
  const int unboxed = board_->CountMergeAreaMergeItem();
  // A merge takes two pieces, so a single one goes straight on to the runway hint.
  if (unboxed > 1 && picFinger) {
    engine::Vec3 from{}, to{};
    // The callback receives the pair that can merge and turns both places into finger positions.
    // They are used only when the search reports success.
    const bool found = board_->IsCanMerge([&](MergeItem* a, MergeItem* b) {
      from = UiPositionOf(*a->gameObject(), *picFinger);
      to = UiPositionOf(*b->gameObject(), *picFinger);
    });
    if (found) {
      OpenFingerTween(from, to, {});
      return;
    }
  }
  // With no pair to merge, an idle time of 11 seconds still shows nothing; from 12 on the runway
  // hint may appear.
  if (unboxed == 0 || idle < kIdleRunwayHintSeconds || !picFinger)
    return;
  const std::vector<CellItem*> runway = board_->GetNullBattleCellItem();
  if (runway.empty())
    return;
  const MergeItem* best = board_->GetMergeAreaMaxLevelItem();
  // The pick indexes the list directly, so it depends on the empty check above and on the upper
  // bound of Range being exclusive.
  CellItem* target =
      runway[engine::Engine::Get().random().Range(0, static_cast<int>(runway.size()))];
  if (best != nullptr)
    OpenFingerTween(UiPositionOf(*best->gameObject(), *picFinger),
                    UiPositionOf(*target->gameObject(), *picFinger), {});
}

void MainView::OpenFingerTween(engine::Vec3 from, engine::Vec3 to, engine::Vec3 rotation) {
  NewUserGuideView* guide = NewUserGuideView::Instance;
  // The size test must come before the index, since a shorter guide list has no third entry. Hints
  // also wait while a guide step is running, and a finger already showing is left alone, so
  // repeated idle events do not restart its movement.
  if (guide == nullptr || guide->listGuide.size() < kGuideBeforeHints ||
      !guide->listGuide[kGuideBeforeHints - 1].IsPlay() || guide->NowGuideID != 0 || !picFinger ||
      picFinger->activeSelf())
    return;
  picFinger->SetActive(true);
  picFinger->transform().SetLocalRotation(engine::Quat::Euler(rotation));
  // Used when there is no tween to take a duration from; the finger then stays still and is hidden
  // after 5 seconds.
  float duration = 1;
  if (fingerTween) {
    fingerTween->ResetToBeginning();
    fingerTween->from = from;
    fingerTween->to = to;
    fingerTween->PlayFromStart(true);
    duration = fingerTween->duration;
  }
  engine::DelayedCalls& delayed = engine::Engine::Get().delayed();
  // OnFingerSlider can hide the finger early and leave the old hide pending. Cancelling it keeps
  // it from cutting the new hint short. The new delay covers five passes: a tween of 1.5 seconds
  // gives 7.5.
  delayed.Cancel(*this, kFingerFinished);
  delayed.Invoke(*this, kFingerFinished, kFingerRepeats * duration,
                 [self = engine::Ref<MainView>(this)] {
                   if (self)
                     self->OnPicFingerFinished();
                 });
}

void MainView::OnPicFingerFinished() {
  DebugTool::Log("OnPicFingerFinished");
  SetActive(picFinger.Get(), false);
  if (GameManager* manager = GameManager::Instance)
    manager->touchTime = 0;
}

}  // namespace mergefort
