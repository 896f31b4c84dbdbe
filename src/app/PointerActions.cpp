#include "app/PointerActions.h"

#include "app/GameSession.h"
#include "engine/Ui.h"

namespace mergefort {

namespace {

void SendPointer(GameSession& session, engine::PointerEvent::Kind kind, engine::Vec2 point) {
  // The game may quit itself in the middle of a gesture; the rest of it then goes nowhere.
  if (session.ended())
    return;
  session.engine().input().QueuePointer({kind, point});
  session.StepFrames(1);
}

}  // namespace

void Press(GameSession& session, engine::Vec2 point) {
  SendPointer(session, engine::PointerEvent::Kind::Down, point);
}

void Move(GameSession& session, engine::Vec2 point) {
  SendPointer(session, engine::PointerEvent::Kind::Move, point);
}

void Release(GameSession& session, engine::Vec2 point) {
  SendPointer(session, engine::PointerEvent::Kind::Up, point);
}

void Click(GameSession& session, engine::Vec2 point) {
  Press(session, point);
  Release(session, point);
}

Status Tap(GameSession& session, std::string_view path) {
  Result<engine::Widget*> widget = FindWidget(session, path);
  if (!widget.ok())
    return Failure{widget.error()};
  Click(session, widget.value()->ScreenRect().Center());
  return Done{};
}

Status Drag(GameSession& session, const PointerTarget& from, const PointerTarget& to) {
  // Both ends are resolved before the finger goes down, so a bad target moves nothing.
  Result<engine::Vec2> start = ResolvePointerTarget(session, from);
  if (!start.ok())
    return Failure{start.error()};
  Result<engine::Vec2> end = ResolvePointerTarget(session, to);
  if (!end.ok())
    return Failure{end.error()};
  const engine::Vec2 a = start.value();
  const engine::Vec2 b = end.value();
  Press(session, a);
  for (int i = 1; i < kDragMoves; ++i)
    Move(session, a + (b - a) * (static_cast<float>(i) / kDragMoves));
  Move(session, b);
  Release(session, b);
  return Done{};
}

void PressKey(GameSession& session, engine::Key key) {
  if (session.ended())
    return;
  session.engine().input().QueueKeyDown(key);
  session.StepFrames(1);
}

}  // namespace mergefort
