/*
 * Turns a written target into a screen point or widget of the running game. Paths go through
 * FindByPath, which searches the object tree; FindWidget and WidgetIfShown then both demand an
 * active object and take its first live widget, differing only in whether a failure carries a
 * reason. The pointers returned belong to the scene, and an ended session is refused before its
 * engine is touched.
 */
#include "app/PointerLookup.h"

#include <vector>

#include "app/CellTarget.h"
#include "app/GameSession.h"
#include "app/Quoted.h"
#include "engine/Ui.h"

namespace mergefort {

engine::GameObject* FindByPath(engine::GameObject& root, std::string_view path) {
  if (path.empty())
    return nullptr;
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  // "MainView/BtnShop" splits into "MainView" and "BtnShop"; without a slash the whole path is the
  // first name and the rest is empty.
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  engine::GameObject* inactive = nullptr;
  // The simulated player looks several paths up a game second: the queue keeps its room.
  thread_local std::vector<engine::GameObject*> queue;
  queue.clear();
  for (const auto& child : root.children())
    queue.push_back(child.get());
  // Walked by index because the loop appends children to the vector, which may move its storage.
  for (size_t next = 0; next < queue.size(); ++next) {
    engine::GameObject* o = queue[next];
    if (o->name() == first) {
      engine::GameObject* found = rest.empty() ? o : o->Find(rest);
      // An active match wins at once. If the rest of the path is missing here, the search goes on
      // to other objects with the same first name.
      if (found != nullptr && found->activeInHierarchy())
        return found;
      // Only the first inactive match is kept, as the answer when no active one turns up.
      if (found != nullptr && inactive == nullptr)
        inactive = found;
    }
    for (const auto& child : o->children())
      queue.push_back(child.get());
  }
  return inactive;
}

namespace {

engine::Widget* FirstWidget(engine::GameObject& object) {
  for (const auto& component : object.components()) {
    if (auto* widget = dynamic_cast<engine::Widget*>(component.get());
        widget != nullptr && !widget->destroyed())
      return widget;
  }
  return nullptr;
}

}  // namespace

engine::Widget* WidgetIfShown(GameSession& session, std::string_view path) {
  if (session.ended())
    return nullptr;
  engine::GameObject* object = FindByPath(session.engine().root(), path);
  return object != nullptr && object->activeInHierarchy() ? FirstWidget(*object) : nullptr;
}

Result<engine::Widget*> FindWidget(GameSession& session, std::string_view path) {
  if (session.ended())
    return Failure{"the game has ended"};
  engine::GameObject* object = FindByPath(session.engine().root(), path);
  if (object == nullptr)
    return Failure{"no object at " + Quoted(path)};
  if (!object->activeInHierarchy())
    return Failure{Quoted(path) + " is not active"};
  if (engine::Widget* widget = FirstWidget(*object))
    return widget;
  return Failure{Quoted(path) + " has no widget"};
}

Result<engine::Vec2> ResolvePointerTarget(GameSession& session, const PointerTarget& target) {
  if (session.ended())
    return Failure{"the game has ended"};
  if (const auto* cell = std::get_if<CellTarget>(&target))
    return CellScreenPoint(session, cell->index);
  if (const auto* point = std::get_if<engine::Vec2>(&target))
    return *point;
  // The other two alternatives have returned by now, so the variant must hold a path and std::get
  // cannot throw.
  Result<engine::Widget*> widget = FindWidget(session, std::get<PathTarget>(target).path);
  if (!widget.ok())
    return Failure{widget.error()};
  return widget.value()->ScreenRect().Center();
}

}  // namespace mergefort
