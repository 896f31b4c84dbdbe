#include "services/screens/QuitView.h"

#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

std::string_view QuitView::GetViewName() const {
  return ViewName::QuitView;
}

void QuitView::InitView() {
  ViewBase::InitView();
  // The dialog sits over the others; opening it must close none of them.
  SetIsMutex(false);
  btnYes = gameObject()->FindComponent<engine::Button>("Content/btnYes");
  btnNo = gameObject()->FindComponent<engine::Button>("Content/btnNo");
  if (!btnYes || !btnNo)
    engine::Engine::Get().log().Error("QuitView: the template lacks Content/btnYes or btnNo");
}

void QuitView::OnRegisterEvent() {
  const engine::Ref<QuitView> self(this);
  if (btnYes)
    btnYes->onClick.push_back([self] {
      if (self)
        self->OnYesClick();
    });
  if (btnNo)
    btnNo->onClick.push_back([self] {
      if (self)
        self->OnNoClick();
    });
}

void QuitView::OnCancelEvent() {
  for (engine::Button* button : {btnYes.Get(), btnNo.Get()}) {
    if (button != nullptr)
      button->onClick.clear();
  }
}

void QuitView::OnYesClick() {
  engine::Engine& e = engine::Engine::Get();
  // Written before the host ends the session, so that nothing hangs on its quit hooks.
  e.prefs().Flush();
  e.quitRequested = true;
}

void QuitView::OnNoClick() {
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
}

}  // namespace mergefort
