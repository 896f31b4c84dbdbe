/*
 * Gives a menu page its link to the menu, its close button and its unlock test. InitView stores
 * the menu and then calls RegisterEvent, where buttons are bound through BindButton, whose
 * handlers check the page and the menu at each click.
 */
#include "features/menu/MenuViewBase.h"

#include <string>

#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "features/menu/MenuView.h"
#include "player/ProfileHooks.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

bool MenuViewBase::IsUnlocked() const {
  const std::optional<Function> function = UnlockFunction();
  if (!function)
    return true;
  const ProfileHooks::FunctionsTable* functions = ProfileHooks::Functions();
  // Without a functions table, a page that needs a function counts as locked.
  return functions != nullptr && functions->IsUnLock(*function);
}

void MenuViewBase::InitView(MenuView& menu) {
  // Set before RegisterEvent, so that an override of it can already use menu().
  menu_ = &menu;
  btnClose = gameObject()->FindComponent<engine::Button>(kCloseButtonPath);
  if (!btnClose)
    engine::Engine::Get().log().Error("menu page " + gameObject()->Path() +
                                      ": no close button at " + kCloseButtonPath);
  RegisterEvent();
}

void MenuViewBase::RegisterEvent() {
  BindButton(btnClose.Get(), [this] { OnBtnCloseClick(); });
}

void MenuViewBase::OnBtnCloseClick() {
  Singleton<ViewManager>::GetSingleton().CloseView(ViewName::MenuView);
}

void MenuViewBase::BindButton(engine::Button* button, std::function<void()> handler) {
  if (button == nullptr)
    return;
  engine::Ref<MenuViewBase> self(this);
  // Handlers are appended, so binding the same button twice would run its action twice per click.
  // The open state is tested at the click, not at binding, which lets one binding serve all later
  // openings.
  button->onClick.push_back([self, handler = std::move(handler)] {
    const MenuViewBase* page = self.Get();
    if (page != nullptr && page->IsOpen() && page->menu() != nullptr && page->menu()->IsOpen())
      handler();
  });
}

}  // namespace mergefort
