/*
 * Pays an evolution out at the tap and leaves only the show to a routine. OnBtnStartClick raises
 * GameManager::isEvolutioning, adds the crystals and fires OnEvolutionDataChange, then starts
 * EvolutionSequence, which waits out the effect and the background fade, restores music and
 * vibration from the stored options and closes the view. The shared flag ties these steps
 * together: it blocks a second start and tells OnClose whether an evolution is ending, so it has
 * to stay set until the view has closed.
 */
#include "features/tech/EvolutionView.h"

#include <string>
#include <vector>

#include "analytics/AnalyticsEvent.h"
#include "board/CellItem.h"
#include "board/MainView.h"
#include "board/MergeItem.h"
#include "config/GameConfig.h"
#include "config/MergeItem_Item.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/UiTween.h"
#include "features/tech/EvolutionRules.h"
#include "game/GameManager.h"
#include "modules/MergeItemModule.h"
#include "player/PlayerInfo.h"
#include "player/PlayerPrefsTool.h"
#include "services/sound/PlaySoundManager.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

void SetMusic(bool on) {
  if (PlaySoundManager* sound = PlaySoundManager::Instance)
    sound->SetMusic(on);
}

}  // namespace

std::string_view EvolutionView::GetViewName() const {
  return ViewName::EvolutionView;
}

void EvolutionView::InitView() {
  ViewBase::InitView();
  const engine::GameObject& root = *gameObject();
  groupUI = root.Find("Content/GroupUI");
  groupVfx = root.Find("Content/GroupVfx");
  btnStart = root.FindComponent<engine::Button>("Content/GroupUI/btnStart");
  btnClose = root.FindComponent<engine::Button>("Content/GroupUI/btnClose");
  lblCrystal = root.FindComponent<engine::Label>("Content/GroupUI/lblCrystal");
  bgTween = root.FindComponent<engine::TweenAlpha>("picBg");
  if (!groupUI || !groupVfx || !btnStart || !btnClose || !lblCrystal || !bgTween)
    engine::Engine::Get().log().Error("EvolutionView: the template lacks a part");
}

void EvolutionView::OnRegisterEvent() {
  BindCloseButton("Content/GroupUI/btnClose");
  BindButton(btnStart.Get(), [this] { OnBtnStartClick(); });
}

// Reads the live board, skipping empty cells and pieces without item data; with no main view or
// board the gold alone counts. With 250,000 gold, level 5 and two pieces worth 2 and 3, the result
// is 250,000 / 50,000 + 5 = 10.
int EvolutionView::GetCrystalCount() {
  const PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  std::vector<int> crystalValues;
  if (const MainView* main = MainView::Instance; main != nullptr && main->board() != nullptr) {
    for (const auto& ref : main->board()->listCellItem) {
      const CellItem* cell = ref.Get();
      const MergeItem* piece = cell != nullptr ? cell->GetHeldItem() : nullptr;
      if (piece != nullptr && piece->mergeItemData != nullptr)
        crystalValues.push_back(piece->mergeItemData->Data().crystalValue);
    }
  }
  return EvolutionRules::CrystalCount(player.Gold(), player.UnLockMaxItemLevel(), crystalValues);
}

void EvolutionView::PlayBackground(bool forward) {
  if (bgTween)
    bgTween->PlayFromStart(forward);
}

void EvolutionView::OnOpen() {
  ViewBase::OnOpen();
  if (lblCrystal)
    lblCrystal->text = std::to_string(GetCrystalCount());
  if (groupUI)
    groupUI->SetActive(true);
  if (groupVfx)
    groupVfx->SetActive(false);
  PlayBackground(true);
}

void EvolutionView::OnBtnStartClick() {
  if (GameManager::isEvolutioning)
    return;
  // Set before anything is paid, so a repeated call returns above instead of paying twice.
  GameManager::isEvolutioning = true;
  SetMusic(false);
  GameConfig::IsVibration = false;
  PlayerPrefsTool::SaveData(PlayerPrefsTool::TechShop_Evolution_Time_,
                            std::to_string(ViewTools::GetTimeStamp()));
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  // Counted afresh rather than taken from the label, and before OnEvolutionDataChange fires,
  // because the sum depends on the gold, the level and the board as they stand before the reset.
  player.Crystals(player.Crystals() + GetCrystalCount());
  AnalyticsEvent::SendEvent("Evolution_Started");
  // The reset in the same step as the payout; the effect only shows it.
  engine::Engine::Get().input().SetEnabled(false);
  if (groupUI)
    groupUI->SetActive(false);
  if (groupVfx)
    groupVfx->SetActive(true);
  PlaySoundManager::Play("evolution");
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnEvolutionDataChange);
  engine::Routines& routines = engine::Engine::Get().routines();
  routines.Stop(sequence_);
  sequence_ = routines.Start(*this, EvolutionSequence());
}

engine::Routine EvolutionView::EvolutionSequence() {
  co_await engine::WaitForSeconds(kEffectSeconds);
  if (groupVfx)
    groupVfx->SetActive(false);
  PlayBackground(false);
  // Lets the fade-out finish before the view closes; without a tween the wait is 0.
  co_await engine::WaitForSeconds(bgTween ? bgTween->duration : 0);
  // The start switched off only the running state, not the stored options, so these still hold the
  // player's choice; a missing key counts as on.
  SetMusic(PlayerPrefsTool::GetDataForBool(PlayerPrefsTool::Option_Music_, true));
  GameConfig::IsVibration =
      PlayerPrefsTool::GetDataForBool(PlayerPrefsTool::Option_Vibration_, true);
  // Closed while isEvolutioning is still set: cleared earlier, OnClose would skip the crystal
  // fly-in.
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
  engine::Engine::Get().input().SetEnabled(true);
  GameManager::isEvolutioning = false;
}

void EvolutionView::OnClose() {
  ViewBase::OnClose();
  // A close without a start finds the flag down and leaves the main screen alone.
  if (GameManager::isEvolutioning) {
    if (MainView* main = MainView::Instance)
      main->GetEvolutionCrystal();
  }
}

}  // namespace mergefort
