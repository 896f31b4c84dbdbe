// Finding what a script or a test points at in a running game.
#pragma once

#include <string_view>

#include "app/PointerTarget.h"
#include "app/Result.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Widget;
}  // namespace engine

namespace mergefort {

class GameSession;

Result<engine::Vec2> ResolvePointerTarget(GameSession& session, const PointerTarget& target);

// The object at a path of names. The first name is looked up breadth-first from the scene root,
// active objects before inactive ones, so both "MainView/BtnShop" and the full path from the
// scene's top object find the same button.
engine::GameObject* FindByPath(engine::GameObject& root, std::string_view path);
// The first widget component of the object at `path`, which must be active.
Result<engine::Widget*> FindWidget(GameSession& session, std::string_view path);
// The same widget, or none when FindWidget fails, for callers that look often and need no reason.
engine::Widget* WidgetIfShown(GameSession& session, std::string_view path);

}  // namespace mergefort
