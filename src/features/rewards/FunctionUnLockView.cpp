/*
 * Fills the unlock dialog from a Function value and passes its icon on to the main screen. OnOpen
 * looks up the icon name in the manager's table and picks the text by a switch; iconName then
 * carries the name over to the background tap, which closes the dialog and starts the flight.
 */
#include "features/rewards/FunctionUnLockView.h"

#include "board/MainView.h"
#include "config/GameConfig.h"
#include "config/GameEnums.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "services/sound/PlaySoundManager.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

std::string_view UnlockText(Function function) {
  switch (function) {
    case Function::Spin:
      return GameConfig::FunctionUnlockText_Spin;
    case Function::Boosts:
      return GameConfig::FunctionUnlockText_Boosts;
    case Function::Quests:
      return GameConfig::FunctionUnlockText_Quests;
  }
  // A value outside the three cases gives an empty text, which blanks the label.
  return {};
}

}  // namespace

std::string_view FunctionUnLockView::GetViewName() const {
  return ViewName::FunctionUnLockView;
}

void FunctionUnLockView::InitView() {
  ViewBase::InitView();
  const engine::GameObject& root = *gameObject();
  picIcon = root.FindComponent<engine::Sprite>("Content/picIcon");
  lblText = root.FindComponent<engine::Label>("Content/lblText");
  // The button sits on the background mask, outside the content.
  btnClose = root.FindComponent<engine::Button>("GroupBackGround/picMask");
  if (!picIcon || !lblText || !btnClose)
    engine::Engine::Get().log().Error("FunctionUnLockView: the template lacks a part");
}

void FunctionUnLockView::OnRegisterEvent() {
  BindButton(btnClose.Get(), [this] { OnBackgroundClick(); });
}

void FunctionUnLockView::OnOpen(const std::any& value) {
  ViewBase::OnOpen(value);
  const Function* function = std::any_cast<Function>(&value);
  const GameManager* manager = GameManager::Instance;
  // Both the value and the manager's table are needed, so without either the icon, sound and text
  // steps are skipped.
  if (function == nullptr || manager == nullptr)
    return;
  if (const FunctionUnLock* record = manager->FunctionsTable.Find(*function))
    iconName = record->iconName;
  if (picIcon)
    picIcon->spriteName = iconName;
  PlaySoundManager::Play("function_Unlock");
  if (lblText)
    lblText->text = std::string(UnlockText(*function));
}

void FunctionUnLockView::OnBackgroundClick() {
  // The dialog closes before the flight starts. iconName is read after that, so close handling
  // must not clear it.
  Singleton<ViewManager>::GetSingleton().CloseView(GetViewName());
  if (MainView* main = MainView::Instance)
    main->ShowFunctionUnLockTween(iconName);
}

}  // namespace mergefort
