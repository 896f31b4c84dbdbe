// The "coming soon" notice, opened 2 s after the first merge into the highest cannon of the table.
//
// Its template "Prefab/UI/UIView/ComingSoonView" holds "Content/btnClose".
#pragma once

#include <string_view>

#include "ui/ViewBase.h"

namespace mergefort {

class ComingSoonView : public ViewBase {
 public:
  std::string_view GetViewName() const override;
  void OnRegisterEvent() override;
};

}  // namespace mergefort
