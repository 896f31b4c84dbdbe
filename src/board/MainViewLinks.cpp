/*
 * Forwards each stage command or question to the matching callable held for the session. Every
 * hook is tested on its own, so a partly filled set works: a command whose hook is empty does
 * nothing, and a question gets a fixed default answer.
 */
#include "board/MainViewLinks.h"

namespace mergefort {

void MainViewLinks::PreLoadMap() {
  if (const auto& f = Stage.Get().preLoadMap)
    f();
}

void MainViewLinks::LevelStart() {
  if (const auto& f = Stage.Get().levelStart)
    f();
}

void MainViewLinks::GoLevel(int level) {
  if (const auto& f = Stage.Get().goLevel)
    f(level);
}

void MainViewLinks::PauseLevel(bool pause) {
  if (const auto& f = Stage.Get().pauseLevel)
    f(pause);
}

int MainViewLinks::LevelID() {
  const auto& f = Stage.Get().levelID;
  return f ? f() : 1;
}

bool MainViewLinks::IsBoss() {
  const auto& f = Stage.Get().isBoss;
  return f ? f() : false;
}

void MainViewLinks::SetIsBoss(bool boss) {
  if (const auto& f = Stage.Get().setIsBoss)
    f(boss);
}

bool MainViewLinks::HasEnemies() {
  const auto& f = Stage.Get().hasEnemies;
  return f ? f() : false;
}

}  // namespace mergefort
