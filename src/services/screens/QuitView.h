// The quit dialog, opened by the back key above everything else (depth 2000): "yes" saves and
// quits the app, "no" closes the dialog and leaves whatever was open under it as it was.
//
// Its template "Prefab/UI/UIView/QuitView" holds "Content/btnYes" and "Content/btnNo".
#pragma once

#include <string_view>

#include "engine/Ref.h"
#include "ui/ViewBase.h"

namespace engine {
class Button;
}

namespace mergefort {

class QuitView : public ViewBase {
 public:
  std::string_view GetViewName() const override;
  void InitView() override;
  void OnRegisterEvent() override;
  void OnCancelEvent() override;

  void OnYesClick();  // stores the preferences now, then asks the host to close the app
  void OnNoClick();

 private:
  engine::Ref<engine::Button> btnYes, btnNo;
};

}  // namespace mergefort
