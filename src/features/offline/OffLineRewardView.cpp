/*
 * Shows the gold earned while away and pays it when the dialog closes. The close button, the claim
 * button and a watched video all end in CloseView, and OnClose is the single place that pays, so
 * no path can pay separately. rewardValue carries the amount from OnOpen to OnClose, and the video
 * path doubles it on the way.
 */
#include "features/offline/OffLineRewardView.h"

#include "analytics/AnalyticsEvent.h"
#include "board/MainView.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "player/PendingRewards.h"
#include "player/PlayerInfo.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"
#include "ui/ViewTools.h"

namespace mergefort {

std::string_view OffLineRewardView::GetViewName() const {
  return ViewName::OffLineRewardView;
}

void OffLineRewardView::InitView() {
  ViewBase::InitView();
  const engine::GameObject& root = *gameObject();
  btnClose = root.FindComponent<engine::Button>("Content/btnClose");
  btnClaim = root.FindComponent<engine::Button>("Content/GroupButton/btnClaim");
  btnMovie = root.FindComponent<engine::Button>("Content/GroupButton/btnMovie");
  lblGold = root.FindComponent<engine::Label>("Content/GroupInfo/lblGold");
  lblDesc = root.FindComponent<engine::Label>("Content/GroupInfo/lblDesc");
  if (!btnClose || !btnClaim || !btnMovie || !lblGold || !lblDesc)
    engine::Engine::Get().log().Error("OffLineRewardView: the template lacks a part");
}

void OffLineRewardView::OnRegisterEvent() {
  // Closing counts as claiming, so the player does not lose the gold by dismissing the dialog.
  BindButton(btnClose.Get(), [this] { OnClaimClick(); });
  BindButton(btnClaim.Get(), [this] { OnClaimClick(); });
  BindButton(btnMovie.Get(), [this] { OnMovieClick(); });
}

void OffLineRewardView::OnOpen() {
  ViewBase::OnOpen();
  video_.Listen(EventHandler::Bind(this, &OffLineRewardView::OnViewVideoCallBack));
}

void OffLineRewardView::OnOpen(const std::any& value) {
  OnOpen();
  // A value of another type, even an int, gives null here and leaves the amount and its label
  // unchanged.
  if (const double* amount = std::any_cast<double>(&value))
    RefreshUI(*amount);
}

void OffLineRewardView::RefreshUI(double value) {
  rewardValue = value;
  if (lblGold)
    lblGold->text = ViewTools::GoldToString(value, "F1");
}

void OffLineRewardView::OnClaimClick() {
  isRewardVideo = false;
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
}

void OffLineRewardView::OnMovieClick() {
  // This is set on the request, not on the outcome. If the video brings no reward and the player
  // claims instead, OnClaimClick sets it back to false, so analytics reports a common claim.
  isRewardVideo = true;
  AnalyticsEvent::SendEventByID("AD_Offline");
  (void)video_.Request();
}

void OffLineRewardView::OnViewVideoCallBack(const EventData& data) {
  // An outcome that arrives after the dialog closed must not double anything, because the plain
  // amount has been paid by then.
  if (video_.OutcomeOf(data) != VideoCallBack::Reward || !IsOpen())
    return;
  // An offer of 500 becomes 1000 here, and OnClose then pays the 1000 in one sum rather than 500
  // twice.
  rewardValue *= 2;
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
}

void OffLineRewardView::OnClose() {
  ViewBase::OnClose();
  // The payout and the end of the debt go together, in one store write.
  const double paid = rewardValue;
  // Cleared before the payout, so that a further close without a new amount pays 0.
  rewardValue = 0;
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  player.Gold(player.Gold() + paid);
  player.TotalEarnings(player.TotalEarnings() + paid);
  // This ends the stored debt; if it stayed, the same gold would still be recorded as owed after
  // being paid.
  PendingRewards::OffLineGold(0);
  if (MainView* main = MainView::Instance)
    main->TweenGetGold();
  video_.StopListening();
  // The reported amount is a float, which holds whole numbers exactly only up to 16,777,216; the
  // balance above was raised by the full double.
  AnalyticsEvent::ResourceAddEvent(
      AnalyticsResourceCurrency::coin, static_cast<float>(paid), AnalyticsResourceItemType::offline,
      isRewardVideo ? AnalyticsResourceItemId::video : AnalyticsResourceItemId::common);
}

}  // namespace mergefort
