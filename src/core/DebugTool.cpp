/*
 * Passes text to the engine log, or drops it when logging is off or no engine runs.
 */
#include "core/DebugTool.h"

#include "engine/Engine.h"

namespace mergefort {

void DebugTool::Log(std::string_view text) {
  if (!useLog)
    return;
  if (engine::Engine* e = engine::Engine::TryGet())
    e->log().Info(text);
}

}  // namespace mergefort
