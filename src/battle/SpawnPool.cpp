/*
 * Keeps a free list per name and lends scene objects out from it. A take pops a free instance or
 * instantiates one, then places, counts and activates it; a return deactivates it and pushes it
 * back on its list. The PoolItem on the instance records whether it is out and for which take, and
 * both directions rely on it. Timed returns wait in a heap that Update drains. PoolManager gathers
 * the three pools and lends the effect pool to the board through a hook.
 */
#include "battle/SpawnPool.h"

#include <algorithm>
#include <functional>
#include <string>

#include "battle/PoolManager.h"
#include "board/EffectHooks.h"
#include "config/GameConfig.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace mergefort {

engine::Vec3 WorldToLocal(const engine::GameObject* parent, engine::Vec3 world) {
  return parent != nullptr ? parent->transform().InverseTransformPoint(world) : world;
}

void ReturnToPool(engine::GameObject& instance) {
  const auto* item = instance.GetComponent<PoolItem>();
  if (SpawnPool* pool = item != nullptr ? item->pool.Get() : nullptr)
    pool->DoDesSpawn(instance.transform());
  else
    instance.SetActive(false);
}

engine::Transform* SpawnPool::DoSpawn(std::string_view spawnName, engine::GameObject* mParent,
                                      engine::Vec3 mPosition, engine::Quat mRotation) {
  if (mParent == nullptr)
    mParent = gameObject();
  engine::GameObject* instance = TakeFree(spawnName);
  if (instance != nullptr) {
    instance->SetParent(mParent);
  } else {
    instance = Create(spawnName, mParent);
    if (instance == nullptr)
      return nullptr;
  }
  engine::Transform& t = instance->transform();
  // Set after the parent is known, since both values are in the parent's space; a reused instance
  // still carries those of its last use.
  t.SetLocalPosition(mPosition);
  t.SetLocalRotation(mRotation);
  auto* item = instance->GetComponent<PoolItem>();
  // Makes a timed return left over from an earlier take stale: one queued at take 3 no longer
  // matches once this reaches 4.
  ++item->takes;
  item->spawned = true;
  ++spawned_;
  ++taken_;
  // A reused instance becomes active only now, so whatever runs on enabling finds it already
  // placed and counted.
  instance->SetActive(true);
  return &instance->transform();
}

engine::Transform* SpawnPool::DoSpawn(std::string_view spawnName, engine::GameObject* mParent) {
  return DoSpawn(spawnName, mParent, {}, engine::Quat::Identity());
}

engine::Transform* SpawnPool::DoAutoDesSpawn(std::string_view spawnName,
                                             engine::GameObject* mParent, engine::Vec3 mPosition,
                                             float mAutoDestroyTime) {
  engine::Transform* t = DoSpawn(spawnName, mParent, mPosition, engine::Quat::Identity());
  if (t != nullptr)
    DespawnAfter(t->gameObject(), mAutoDestroyTime);
  return t;
}

void SpawnPool::DoDesSpawn(engine::Transform& trans) {
  engine::GameObject& instance = trans.gameObject();
  auto* item = instance.GetComponent<PoolItem>();
  // The spawned test makes a second return harmless; without it the object would sit in the free
  // list twice and be handed to two users at once.
  if (item == nullptr || item->pool != this || !item->spawned || instance.destroyed())
    return;
  item->spawned = false;
  --spawned_;
  instance.SetActive(false);
  // Kept under the pool, so that whatever it was shown under may go without taking it along;
  // where it stood stays readable (a death effect shows there).
  instance.SetParent(gameObject(), true);
  // The find needs no check: Create adds the name's list before an instance is handed out, and
  // lists may empty but are not erased.
  free_.find(item->spawnName)->second.push_back(&instance);
}

void SpawnPool::DespawnAfter(engine::GameObject& instance, float seconds) {
  const double due = engine::Engine::Get().time().time + seconds;
  // Remembers the take number of this moment, which Update compares later. The running order
  // settles equal due times, first asked first.
  timed_.push_back({due, nextOrder_++, &instance, instance.GetComponent<PoolItem>()->takes});
  std::push_heap(timed_.begin(), timed_.end(), std::greater<>());
}

int SpawnPool::FreeCount(std::string_view spawnName) const {
  auto it = free_.find(spawnName);
  if (it == free_.end())
    return 0;
  // Counts live references only, as an object destroyed while free stays listed until TakeFree
  // comes upon it.
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                        [](const auto& ref) { return static_cast<bool>(ref); }));
}

void SpawnPool::Update() {
  const double now = engine::Engine::Get().time().time + 1e-6;
  while (!timed_.empty() && timed_.front().due <= now) {
    // Moves the earliest entry to the back, where it can be removed cheaply. It leaves the heap
    // before the return is carried out.
    std::pop_heap(timed_.begin(), timed_.end(), std::greater<>());
    TimedReturn due = std::move(timed_.back());
    timed_.pop_back();
    engine::GameObject* instance = due.instance.Get();
    if (instance == nullptr)
      continue;
    const auto* item = instance->GetComponent<PoolItem>();
    // Skips an instance that came back early, whether it is still free or already out on a newer
    // take.
    if (item->spawned && item->takes == due.take)
      DoDesSpawn(instance->transform());
  }
}

engine::GameObject* SpawnPool::TakeFree(std::string_view spawnName) {
  auto it = free_.find(spawnName);
  if (it == free_.end())
    return nullptr;
  auto& list = it->second;
  // Takes the most recently returned instance first and discards references to destroyed objects
  // on the way.
  while (!list.empty()) {
    engine::GameObject* instance = list.back().Get();
    list.pop_back();
    if (instance != nullptr)
      return instance;
  }
  return nullptr;
}

engine::GameObject* SpawnPool::Create(std::string_view spawnName, engine::GameObject* parent) {
  std::string path(ItemResDirPath());
  path += spawnName;
  engine::GameObject* instance = engine::Engine::Get().resources().Instantiate(path, parent);
  // Nothing has been counted or listed yet, so a missing resource leaves the pool's state
  // unchanged and DoSpawn passes the null on.
  if (instance == nullptr) {
    engine::Engine::Get().log().Warning("pool: no resource " + path);
    return nullptr;
  }
  instance->SetName(std::string(spawnName));
  auto* item = instance->AddComponent<PoolItem>();
  item->spawnName = std::string(spawnName);
  item->pool = this;
  if (free_.find(spawnName) == free_.end())
    free_.emplace(std::string(spawnName), std::vector<engine::Ref<engine::GameObject>>());
  ++created_;
  return instance;
}

std::string_view PoolEffect::ItemResDirPath() const {
  return GameConfig::ResourcesPath_Effect;
}

std::string_view PoolBall::ItemResDirPath() const {
  return GameConfig::ResourcesPath_Ball;
}

std::string_view PoolEnemy::ItemResDirPath() const {
  return GameConfig::ResourcesPath_Enemy;
}

void PoolManager::Awake() {
  instance.Set(this);
  // The slot's own type picks the component, so one lambda serves all three pools.
  auto find = [this]<class T>(T*& slot) {
    slot = gameObject()->GetComponent<T>();
    if (slot == nullptr)
      slot = gameObject()->AddComponent<T>();
  };
  find(poolEffect);
  find(poolBall);
  find(poolEnemy);
  // The board is built below the battle and shows its effects through this hook.
  EffectHooks::showEffect = [this](std::string_view name, engine::GameObject* parent,
                                   engine::Vec3 localPosition, float seconds) {
    (void)poolEffect->DoAutoDesSpawn(name, parent, localPosition, seconds);
  };
}

void PoolManager::OnDestroy() {
  // The hook captures this object and must not outlive it. The test keeps a manager that is no
  // longer the current instance from clearing its successor's hook.
  if (instance == this) {
    instance.Clear(this);
    EffectHooks::showEffect = EffectHooks::ShowEffectCall{};
  }
}

}  // namespace mergefort
