// One lockable feature: the level that opens it, whether it is open, and its icon.
#pragma once

#include <string>

#include "config/GameEnums.h"

namespace mergefort {

struct FunctionUnLock {
  Function function = Function::Spin;
  int unLockLevel = 0;  // the highest unlocked cannon level that opens it
  bool isUnLock = false;
  std::string iconName;  // sprite name
};

}  // namespace mergefort
