// Where a script or a test points: a board cell ("cell:N"), the centre of the widget at an
// object path ("MainView/GroupBottom/BtnQuickBuy"), or a screen point ("270,480").
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "app/Result.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Widget;
}  // namespace engine

namespace mergefort {

class GameSession;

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
Result<engine::Vec2> ResolvePointerTarget(GameSession& session, const PointerTarget& target);

// The object at a path of names. The first name is looked up breadth-first from the scene root,
// active objects before inactive ones, so both "MainView/BtnShop" and the full path from the
// scene's top object find the same button.
engine::GameObject* FindByPath(engine::GameObject& root, std::string_view path);
// The first widget component of the object at `path`, which must be active.
Result<engine::Widget*> FindWidget(GameSession& session, std::string_view path);

}  // namespace mergefort
