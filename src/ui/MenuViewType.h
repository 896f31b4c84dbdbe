// The pages of the menu view, as it is opened with them.
#pragma once

namespace mergefort {

enum class MenuViewType : int {
  Quests = 0,
  Spin = 1,
  Boosts = 2,
  NONE = 3,
};

// The member's name: "Quests", "Spin", "Boosts", "NONE".
constexpr const char* ToString(MenuViewType type) {
  switch (type) {
    case MenuViewType::Quests:
      return "Quests";
    case MenuViewType::Spin:
      return "Spin";
    case MenuViewType::Boosts:
      return "Boosts";
    case MenuViewType::NONE:
      break;
  }
  return "NONE";
}

}  // namespace mergefort
