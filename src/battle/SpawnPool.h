// A pool of scene objects made from the templates of one resource folder and known by name (the
// template's name within the folder). Taking an instance reuses a free one of that name or makes
// a new one; giving it back deactivates it and keeps it under the pool for the next take. Once
// every name has had its busiest moment, taking and giving back allocate nothing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace mergefort {

class SpawnPool;

// Gives an object back to the pool it came from; an object of no pool just hides.
void ReturnToPool(engine::GameObject& instance);

// The world point `world` in the space of `parent` (none: the world itself).
[[nodiscard]] engine::Vec3 WorldToLocal(const engine::GameObject* parent, engine::Vec3 world);

// Marks an object as an instance of a pool: its name in the pool and the count of its takes,
// which tells a timed return meant for an earlier take from one meant for this one.
class PoolItem : public engine::Component {
 public:
  std::string spawnName;
  engine::Ref<SpawnPool> pool;  // none once the pool is gone
  uint64_t takes = 0;
  bool spawned = false;
};

class SpawnPool : public engine::Component {
 public:
  [[nodiscard]] virtual std::string_view ItemResDirPath() const = 0;

  // An active instance of `spawnName` under `mParent` (none: the pool's own object) at
  // `mPosition` in the parent's space, with `mRotation`; none when the resource does not exist.
  // Positions are the parent's, so a caller with a world point converts it first (WorldToLocal).
  engine::Transform* DoSpawn(std::string_view spawnName, engine::GameObject* mParent,
                             engine::Vec3 mPosition, engine::Quat mRotation);
  engine::Transform* DoSpawn(std::string_view spawnName, engine::GameObject* mParent);
  // Like DoSpawn, and gives the instance back by itself after `mAutoDestroyTime` game seconds
  // (unless it came back and was taken again in between).
  engine::Transform* DoAutoDesSpawn(std::string_view spawnName, engine::GameObject* mParent,
                                    engine::Vec3 mPosition, float mAutoDestroyTime);
  // Deactivates an instance of this pool and keeps it for reuse; a free one, or an object of
  // another pool, is left as it is.
  void DoDesSpawn(engine::Transform& trans);

  [[nodiscard]] int SpawnedCount() const { return spawned_; }
  [[nodiscard]] int FreeCount(std::string_view spawnName) const;
  [[nodiscard]] int CreatedCount() const { return created_; }
  [[nodiscard]] uint64_t TakeCount() const { return taken_; }  // every take so far

  void Update() override;  // the timed returns that are due

 private:
  struct TimedReturn {
    double due;
    uint64_t order;
    engine::Ref<engine::GameObject> instance;
    uint64_t take;
    bool operator>(const TimedReturn& o) const {
      return due != o.due ? due > o.due : order > o.order;
    }
  };

  void DespawnAfter(engine::GameObject& instance, float seconds);
  engine::GameObject* TakeFree(std::string_view spawnName);
  engine::GameObject* Create(std::string_view spawnName, engine::GameObject* parent);

  std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>> free_;
  std::vector<TimedReturn> timed_;  // a min-heap by due time, then order of asking
  uint64_t nextOrder_ = 0;
  int spawned_ = 0;
  int created_ = 0;
  uint64_t taken_ = 0;
};

class PoolEffect : public SpawnPool {
 public:
  std::string_view ItemResDirPath() const override;  // "Prefab/Effect/"
};

class PoolBall : public SpawnPool {
 public:
  std::string_view ItemResDirPath() const override;  // "Prefab/Bullet/"
};

class PoolEnemy : public SpawnPool {
 public:
  std::string_view ItemResDirPath() const override;  // "Prefab/Enemy/"
};

}  // namespace mergefort
