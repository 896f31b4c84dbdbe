/*
 * Runs a paid upgrade from offer to closing. OpenOffer resets the dialog for a new pair of
 * cannons, and both ways to pay, diamonds and video, meet in Upgrade, which delivers first and
 * then plays the animation that ends in CloseView. isLevelUp links these steps: OpenOffer clears
 * it, Upgrade sets it, and both payment paths refuse to go on once it is set.
 */
#include "features/levelup/UpgradeOfferView.h"

#include <string>

#include "config/GameConfig.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/UiTween.h"
#include "game/GameManager.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "player/PlayerInfo.h"
#include "ui/ViewManager.h"

namespace mergefort {

namespace {

constexpr int kUpgradeTweenGroup = 0;

void SetShown(engine::Button* button, bool shown) {
  if (button != nullptr)
    button->gameObject()->SetActive(shown);
}

}  // namespace

void UpgradeOfferView::InitView() {
  ViewBase::InitView();
  const engine::GameObject& root = *gameObject();
  groupInfo = root.Find("Content/GroupInfo");
  picNowIcon = root.FindComponent<engine::Sprite>("Content/GroupInfo/picNowIcon");
  picNewIcon = root.FindComponent<engine::Sprite>("Content/GroupInfo/picNewIcon");
  btnDiamond = root.FindComponent<engine::Button>("Content/GroupButton/btnDiamond");
  btnVideo = root.FindComponent<engine::Button>("Content/GroupButton/btnVideo");
  lblDiamond = root.FindComponent<engine::Label>("Content/GroupButton/btnDiamond/lblDiamond");
  btnClose = root.FindComponent<engine::Button>(kCloseButtonPath);
  if (!groupInfo || !picNowIcon || !picNewIcon || !btnDiamond || !btnVideo || !lblDiamond ||
      !btnClose)
    engine::Engine::Get().log().Error(gameObject()->name() + ": the template lacks a part");
}

void UpgradeOfferView::OnRegisterEvent() {
  BindCloseButton();
  BindButton(btnDiamond.Get(), [this] { OnBtnDiamondClick(); });
  BindButton(btnVideo.Get(), [this] { OnBtnVideoClick(); });
}

// The top level is read from the last row, so listData must stay sorted by level. With a top level
// of 40, a request for 42 gives the row of 40.
const MergeItemData* UpgradeOfferView::CannonAtMost(int level) {
  const MergeItemModule* cannons = ModuleManager::GetMergeItemModule();
  if (cannons == nullptr || cannons->listData.empty())
    return nullptr;
  const int top = cannons->listData.back()->Data().level;
  return cannons->GetDataByLevel(std::min(level, top));
}

void UpgradeOfferView::OpenOffer(const MergeItemData& now, const MergeItemData& upgraded) {
  isLevelUp = false;
  video_.Listen(EventHandler::Bind(this, &UpgradeOfferView::OnViewVideoCallBack));
  // The charge is the same whatever the distance; the label shows what is taken.
  if (lblDiamond)
    lblDiamond->text = std::to_string(GameConfig::BuyLevelUpDiamond);
  if (picNewIcon)
    picNewIcon->spriteName = upgraded.Data().shopIconName;
  if (picNowIcon) {
    picNowIcon->spriteName = now.Data().shopIconName;
    // The icon's tween is rewound apart from the group below, so an icon moved by an earlier
    // upgrade starts from its first position again.
    if (auto* move = picNowIcon->gameObject()->GetComponent<engine::TweenPosition>())
      move->ResetToBeginning();
  }
  if (groupInfo)
    engine::ResetTweenGroup(*groupInfo, kUpgradeTweenGroup);
  // This flag is shared by the whole game and stays up for the entire opening, not just the
  // animation; OnClose lowers it.
  GameManager::isItemLevelUping = true;
  SetShown(btnDiamond.Get(), true);
  SetShown(btnVideo.Get(), true);
  if (btnClose)
    btnClose->isEnabled = true;
}

void UpgradeOfferView::OnBtnDiamondClick() {
  if (isLevelUp)
    return;
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  // A balance equal to the price is enough: at a price of 10, 10 diamonds leave 0, while 9 lead to
  // OnTooFewDiamonds with nothing taken and the offer still open.
  if (player.Diamonds() < GameConfig::BuyLevelUpDiamond) {
    OnTooFewDiamonds();
    return;
  }
  player.Diamonds(player.Diamonds() - GameConfig::BuyLevelUpDiamond);
  Upgrade();
}

void UpgradeOfferView::OnBtnVideoClick() {
  if (!isLevelUp)
    (void)video_.Request();
}

void UpgradeOfferView::OnViewVideoCallBack(const EventData& data) {
  // The outcome can arrive after the dialog was closed or after the player paid with diamonds
  // instead; either way it must not deliver an upgrade.
  if (video_.OutcomeOf(data) != VideoCallBack::Reward || !IsOpen() || isLevelUp)
    return;
  OnVideoWatched();
  Upgrade();
}

void UpgradeOfferView::Upgrade() {
  // Set before Deliver, so that a click or video outcome arriving during the delivery cannot pay
  // or upgrade a second time.
  isLevelUp = true;
  Deliver();
  SetShown(btnDiamond.Get(), false);
  SetShown(btnVideo.Get(), false);
  OnUpgradeStart();
  if (groupInfo)
    engine::PlayTweenGroup(*groupInfo, kUpgradeTweenGroup, true);
  engine::Routines& routines = engine::Engine::Get().routines();
  // A sequence left from an earlier upgrade would close the dialog at its own time, so it is
  // stopped before the new one starts.
  routines.Stop(upgrading_);
  upgrading_ = routines.Start(*this, UpgradeSequence());
}

engine::Routine UpgradeOfferView::UpgradeSequence() {
  // The close button is off while the animation runs, so the sequence does the closing itself
  // after the wait. It is switched on again first, and OpenOffer does the same for the next
  // opening.
  if (btnClose)
    btnClose->isEnabled = false;
  co_await engine::WaitForSeconds(kUpgradeSeconds);
  if (btnClose)
    btnClose->isEnabled = true;
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
}

void UpgradeOfferView::OnClose() {
  ViewBase::OnClose();
  GameManager::isItemLevelUping = false;
  video_.StopListening();
}

}  // namespace mergefort
