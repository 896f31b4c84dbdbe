// The pages of the menu view, as it is opened with them.
#pragma once

namespace mergefort {

enum class MenuViewType : int {
  Quests = 0,
  Spin = 1,
  Boosts = 2,
  NONE = 3,
};

}  // namespace mergefort
