/*
 * Gives the view its name and binds its close button; the rest is left to ViewBase.
 */
#include "services/screens/ComingSoonView.h"

#include "ui/ViewName.h"

namespace mergefort {

std::string_view ComingSoonView::GetViewName() const {
  return ViewName::ComingSoonView;
}

void ComingSoonView::OnRegisterEvent() {
  BindCloseButton();
}

}  // namespace mergefort
