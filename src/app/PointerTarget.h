// Where a script or a test points: a board cell ("cell:N"), the centre of the widget at an
// object path ("MainView/GroupBottom/BtnQuickBuy"), or a screen point ("270,480"). Only the
// written form lives here, so that reading a script needs no running game; app/PointerLookup.h
// finds a target on the screen.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "app/Result.h"
#include "engine/Math.h"

namespace mergefort {

struct CellTarget {
  int index = 0;
  bool operator==(const CellTarget&) const = default;
};
struct PathTarget {
  std::string path;
  bool operator==(const PathTarget&) const = default;
};
using PointerTarget = std::variant<CellTarget, PathTarget, engine::Vec2>;

// "cell:N", "X,Y", or else an object path.
Result<PointerTarget> ParsePointerTarget(std::string_view text);

}  // namespace mergefort
