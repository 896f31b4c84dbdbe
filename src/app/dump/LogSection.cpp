/*
 * Gives two counts: errors from the engine's log, warnings from the session.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"

namespace mergefort {

nlohmann::json DumpLog(GameSession& session) {
  return {{"errors", session.engine().log().ErrorCount()}, {"warnings", session.warningCount()}};
}

}  // namespace mergefort
