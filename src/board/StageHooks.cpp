/*
 * Forwards each call to the matching function in the session's current Calls, read anew every time
 * so that replaced hooks take effect at once. Each is tested first because calling an empty
 * std::function throws; without one, commands do nothing and queries return a fixed default.
 */
#include "board/StageHooks.h"

namespace mergefort {

void StageHooks::PreLoadMap() {
  if (const auto& f = calls.Get().preLoadMap)
    f();
}

void StageHooks::LevelStart() {
  if (const auto& f = calls.Get().levelStart)
    f();
}

void StageHooks::GoLevel(int level) {
  if (const auto& f = calls.Get().goLevel)
    f(level);
}

void StageHooks::PauseLevel(bool pause) {
  if (const auto& f = calls.Get().pauseLevel)
    f(pause);
}

int StageHooks::LevelID() {
  const auto& f = calls.Get().levelID;
  return f ? f() : 1;
}

bool StageHooks::IsBoss() {
  const auto& f = calls.Get().isBoss;
  return f ? f() : false;
}

void StageHooks::SetIsBoss(bool boss) {
  if (const auto& f = calls.Get().setIsBoss)
    f(boss);
}

bool StageHooks::HasEnemies() {
  const auto& f = calls.Get().hasEnemies;
  return f ? f() : false;
}

}  // namespace mergefort
