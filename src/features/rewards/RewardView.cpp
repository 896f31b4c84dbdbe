/*
 * Shows reward notices one at a time in a single view, in the order they were asked for.
 * ShowReward opens and fills the view, or appends to waiting_ if it is already open. A press runs
 * the shown notice's action, then either fills in the front of the queue or closes the view.
 * clickEvent belongs to the notice on screen.
 */
#include "features/rewards/RewardView.h"

#include <string>

#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Panel.h"
#include "engine/Sprite.h"
#include "services/sound/PlaySoundManager.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

RewardView* RewardView::ShowReward(std::string_view iconName, std::string_view text,
                                   std::function<void()> clickEvent) {
  ViewManager& views = Singleton<ViewManager>::GetSingleton();
  Notice notice{std::string(iconName), std::string(text), std::move(clickEvent)};
  // Existing is not enough: a closed view gets no press to move its queue on, so it is opened anew
  // instead.
  if (auto* showing = views.GetView<RewardView>(ViewName::RewardView);
      showing != nullptr && showing->IsOpen()) {
    showing->waiting_.push_back(std::move(notice));
    return showing;
  }
  auto* view = views.OpenView<RewardView>(ViewName::RewardView);
  if (view == nullptr)
    return nullptr;
  // The widgets are looked up in InitView, so filling waits until the view is open.
  view->Fill(std::move(notice));
  return view;
}

void RewardView::Fill(Notice notice) {
  PlaySoundManager::Play("get_Reward");
  clickEvent = std::move(notice.clickEvent);
  if (lblReward)
    lblReward->text = std::move(notice.text);
  if (picReward)
    picReward->spriteName = std::move(notice.iconName);
}

std::string_view RewardView::GetViewName() const {
  return ViewName::RewardView;
}

void RewardView::InitView() {
  ViewBase::InitView();
  const engine::GameObject& root = *gameObject();
  picReward = root.FindComponent<engine::Sprite>("Content/picReward");
  lblReward = root.FindComponent<engine::Label>("Content/lblReward");
  btnReward = root.FindComponent<engine::Button>("Content/btnReward");
  lblDes = root.FindComponent<engine::Label>("Content/lblDes");
  contentPanel = root.FindComponent<engine::Panel>("Content");
  if (!picReward || !lblReward || !btnReward)
    engine::Engine::Get().log().Error("RewardView: the template lacks a part");
}

void RewardView::OnRegisterEvent() {
  BindButton(btnReward.Get(), [this] { OnRewardClick(); });
}

void RewardView::OnOpen() {
  ViewBase::OnOpen();
  // Keeps the content one step above the view's own panel: depth 20 gives 21.
  if (contentPanel)
    contentPanel->depth = depth() + 1;
}

void RewardView::OnRewardClick() {
  // Taken before it runs: a second press while the notice closes finds nothing to run.
  std::function<void()> action = std::move(clickEvent);
  // A moved-from std::function has an unspecified value, hence the explicit null.
  clickEvent = nullptr;
  // Runs while the view is still open, so a notice asked for by the action joins the queue. With A
  // and B waiting, a new C comes after both.
  if (action)
    action();
  if (!waiting_.empty()) {
    Notice next = std::move(waiting_.front());
    waiting_.pop_front();
    Fill(std::move(next));
    return;
  }
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
}

}  // namespace mergefort
