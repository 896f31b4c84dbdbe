/*
 * Looks the engine up on each call; the fallback log is built on first need and then reused.
 */
#include "config/ConfigLog.h"

#include "engine/Engine.h"

namespace mergefort {

engine::Log& ConfigLog() {
  if (engine::Engine* current = engine::Engine::TryGet())
    return current->log();
  static engine::Log standalone;
  return standalone;
}

}  // namespace mergefort
