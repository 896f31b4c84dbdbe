/*
 * Enters the battle's component classes in the engine's registry, each under a string equal to its
 * class name. The single call covers the pools, the stage and its road triggers, the enemies, the
 * cannons with their balls, and the effects.
 */
#include "battle/RegisterBattleComponents.h"

#include "battle/BallBullet.h"
#include "battle/Boss.h"
#include "battle/Effects.h"
#include "battle/Enemy.h"
#include "battle/EnemySpawnGrid.h"
#include "battle/GoldFlight.h"
#include "battle/LevelManager.h"
#include "battle/Map.h"
#include "battle/MergeItemController.h"
#include "battle/MergeItemShooter.h"
#include "battle/PoolManager.h"
#include "battle/RoadTriggers.h"
#include "engine/Resources.h"

namespace mergefort {

// The keys are written out by hand, so renaming a class does not change its key, and a new
// component class needs its own line here.
void RegisterBattleComponents(engine::ComponentRegistry& registry) {
  registry.Register<PoolManager>("PoolManager");
  // SpawnPool is abstract, so just its concrete pools are entered. PoolItem has no entry either:
  // SpawnPool::Create attaches it by type.
  registry.Register<PoolEffect>("PoolEffect");
  registry.Register<PoolBall>("PoolBall");
  registry.Register<PoolEnemy>("PoolEnemy");
  registry.Register<LevelManager>("LevelManager");
  registry.Register<LevelAlarm>("LevelAlarm");
  registry.Register<LevelAlarmTrigger>("LevelAlarmTrigger");
  registry.Register<LevelTrigger>("LevelTrigger");
  registry.Register<Map>("Map");
  registry.Register<EnemySpawnGrid>("EnemySpawnGrid");
  registry.Register<Brick>("Brick");
  registry.Register<Boss>("Boss");
  registry.Register<MergeItemController>("MergeItemController");
  registry.Register<MergeItemShooter>("MergeItemShooter");
  registry.Register<BallBullet>("BallBullet");
  registry.Register<TrailBullet>("TrailBullet");
  registry.Register<Trailing>("Trailing");
  registry.Register<DeSpawnEffect>("DeSpawnEffect");
  registry.Register<FlyGetGold>("FlyGetGold");
  registry.Register<AddGoldPrompt>("AddGoldPrompt");
  registry.Register<AddGoldPrompt3D>("AddGoldPrompt3D");
  registry.Register<GoldItemTrigger>("GoldItemTrigger");
  registry.Register<GoldFlight>("GoldFlight");
}

}  // namespace mergefort
