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
  auto* view = Singleton<ViewManager>::GetSingleton().OpenView<RewardView>(ViewName::RewardView);
  if (view == nullptr)
    return nullptr;
  PlaySoundManager::Play("get_Reward");
  view->clickEvent = std::move(clickEvent);
  if (view->lblReward)
    view->lblReward->text = std::string(text);
  if (view->picReward)
    view->picReward->spriteName = std::string(iconName);
  return view;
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
  if (btnReward) {
    btnReward->onClick.push_back([self = engine::Ref<RewardView>(this)] {
      if (self)
        self->OnRewardClick();
    });
  }
}

void RewardView::OnOpen() {
  ViewBase::OnOpen();
  if (contentPanel)
    contentPanel->depth = depth() + 1;
}

void RewardView::OnRewardClick() {
  // Taken before it runs: a second press while the notice closes finds nothing to run.
  std::function<void()> action = std::move(clickEvent);
  clickEvent = nullptr;
  if (action)
    action();
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
}

}  // namespace mergefort
