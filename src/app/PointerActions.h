// The finger and the back key of scripts and tests. Every event goes through the engine's input
// queue and gets a frame of its own, as it would from a real finger, so the game sees the press
// before the release and whatever covers a widget gets the touch.
#pragma once

#include <string_view>

#include "app/PointerLookup.h"
#include "app/Result.h"
#include "engine/Input.h"

namespace mergefort {

class GameSession;

inline constexpr int kDragMoves = 8;  // pointer moves between the press and the release of a drag

void Press(GameSession& session, engine::Vec2 point);
void Move(GameSession& session, engine::Vec2 point);
void Release(GameSession& session, engine::Vec2 point);
void Click(GameSession& session, engine::Vec2 point);     // press, then release
Status Tap(GameSession& session, std::string_view path);  // a click at the widget's centre
// Press at `from`, kDragMoves moves in even steps ending on `to`, release at `to`.
Status Drag(GameSession& session, const PointerTarget& from, const PointerTarget& to);
void PressKey(GameSession& session, engine::Key key);

}  // namespace mergefort
