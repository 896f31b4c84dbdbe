// The pools of everything that comes and goes many times a second in the battle: effects (hits,
// deaths, flying gold, gold prompts), balls and enemies. One scene object carries the three pools.
#pragma once

#include "battle/SpawnPool.h"
#include "engine/Component.h"
#include "engine/SessionState.h"

namespace mergefort {

class PoolManager : public engine::Component {
 public:
  static inline engine::SceneInstance<PoolManager> instance;

  PoolEffect* poolEffect = nullptr;
  PoolBall* poolBall = nullptr;
  PoolEnemy* poolEnemy = nullptr;

  void Awake() override;  // finds (or adds) the three pools on its object
  void OnDestroy() override;
};

}  // namespace mergefort
