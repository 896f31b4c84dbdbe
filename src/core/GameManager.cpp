/*
 * Both times are read afresh from the current engine's clock; nothing is cached here.
 */
#include "core/GameManager.h"

#include "engine/Engine.h"

namespace mergefort {

int64_t GameManager::GetTimeForScend() {
  return engine::Engine::Get().clock().NowSeconds();
}

int64_t GameManager::GetTime() {
  return engine::Engine::Get().clock().NowMs();
}

}  // namespace mergefort
