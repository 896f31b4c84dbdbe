// Where a board cell is on the screen, for the pointer actions of scripts and tests ("cell:N").
#pragma once

#include "app/Result.h"
#include "engine/Math.h"

namespace mergefort {

class GameSession;

// The screen point of position `cellIndex` of the main screen's cell list.
Result<engine::Vec2> CellScreenPoint(GameSession& session, int cellIndex);

}  // namespace mergefort
