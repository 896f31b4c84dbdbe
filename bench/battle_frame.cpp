// One frame of a busy battle on the real game scene: five runway cannons with three muzzles each
// firing as fast as their rhythm lets them at thirty blocks sliding down the road, about a hundred
// balls in flight, and the hit effects that every hit leaves for 1.2 s. The blocks never die (a
// treadmill takes each back to the top of the road before it reaches the end), so the frame stays
// equally busy however many iterations run. One iteration is one 1/30 s frame: the whole engine
// frame, with the cannons re-aimed every 2 s the way the stage loop does.
//
// Goals: at most 40 us a frame, and no heap allocation once the pools are warm. Allocations are
// counted by replacing the global operator new; "allocs/frame" must read 0 with sound effects off
// (/0) and on (/1), where every hit and volley also starts a sound on a channel of its own that
// goes once it has played. The main screen's once-a-second refresh is part of the frame too.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCount.h"
#include "app/GameSession.h"
#include "battle/Enemy.h"
#include "battle/LevelManager.h"
#include "battle/MergeItemController.h"
#include "battle/MergeItemShooter.h"
#include "battle/PoolManager.h"
#include "engine/GameObject.h"
#include "modules/MergeItemModule.h"
#include "services/sound/PlaySoundManager.h"

namespace {

using mergefort::Enemy;
using mergefort::LevelManager;
using mergefort::MergeItemController;
using mergefort::MergeItemShooter;
using mergefort::PoolManager;

constexpr int kCannons = 5;
constexpr int kMuzzles = 3;
constexpr int kBlocks = 30;
constexpr int kAimFrames = 60;  // the stage loop re-aims every 2 s

// Puts its block back at the top of the road before it reaches the end line.
class Treadmill : public engine::Component {
 public:
  void Update() override {
    engine::Transform& t = transform();
    if (t.position().z < 6)
      t.SetPosition(t.position() + engine::Vec3{0, 0, 20});
  }
};

struct Battle {
  mergefort::GameSession session{[] {
    mergefort::GameSessionOptions options;
    options.dataDir = MERGEFORT_BUILD_DATA_DIR;
    options.seed = 7;
    options.fakeClockStartMs = 1772884800000;
    return options;
  }()};
  mergefort::MergeItem_Item cannon = [] {
    mergefort::MergeItem_Item c;
    c.id = c.level = 12;
    c.attack = 1;
    c.attackFrequency = 0.02f;  // a volley every other frame
    c.attackSpeed = 1000;
    return c;
  }();
  mergefort::MergeItemData row{&cannon};
  std::vector<MergeItemController*> controllers;

  explicit Battle(bool soundEffects) {
    (void)session.Boot();
    mergefort::PlaySoundManager::Instance->SetSound(soundEffects);
    LevelManager& stage = *LevelManager::instance;
    LevelManager::startStage = true;
    for (int i = 0; i < kBlocks; ++i) {
      engine::Transform* t = PoolManager::instance->poolEnemy->DoSpawn(
          "brick_map3_normal", nullptr,
          {-10.4f + 5.2f * static_cast<float>(i % 5), 2.2f, 8 + 3.0f * static_cast<float>(i / 5)},
          engine::Quat::Identity());
      t->gameObject().AddComponent<Treadmill>();
      Enemy* e = t->gameObject().GetComponent<Enemy>();
      e->ID = i + 1;
      e->MoveSpeed = 3;
      e->InitHp(2000000000);
      stage.enemies.emplace_back(e);
    }
    for (int c = 0; c < kCannons; ++c) {
      engine::GameObject* piece = engine::GameObject::Create("MergeItem", &session.engine().root());
      piece->transform().SetLocalPosition({-10 + 5.0f * static_cast<float>(c), 2.2f, -16});
      controllers.push_back(piece->AddComponent<MergeItemController>());
      engine::GameObject* model = engine::GameObject::Create("model", piece);
      for (int m = 0; m < kMuzzles; ++m)
        engine::GameObject::Create("firePos", model)
            ->transform()
            .SetLocalPosition({0.8f * static_cast<float>(m - 1), 0, 1.5f});
      model->AddComponent<MergeItemShooter>()->InitData(row);
    }
    StockHitEffects();
  }

  // About 270 hit effects show at any time, a few of them boom hits, which come at random; a pool
  // grows only when more are out at once than ever before, which happens ever more rarely as the
  // run goes on. Stocking a margin above that peak measures the warm frame alone.
  static void StockHitEffects() {
    mergefort::SpawnPool& effects = *PoolManager::instance->poolEffect;
    const struct {
      const char* name;
      int count;
    } stock[] = {{"bulletHitVfx", 400}, {"bulletHitVfx_boom", 80}};
    for (const auto& s : stock) {
      std::vector<engine::Transform*> taken;
      for (int i = 0; i < s.count; ++i)
        taken.push_back(effects.DoSpawn(s.name, LevelManager::instance->vfxParent.Get()));
      for (engine::Transform* t : taken)
        effects.DoDesSpawn(*t);
    }
  }

  void Frame(int frame) {
    if (frame % kAimFrames == 0) {
      for (MergeItemController* c : controllers)
        c->AimNearestBrick();
    }
    session.Step(mergefort::kFrameSeconds);
  }

  int ActiveChildren(engine::GameObject* parent) const {
    int n = 0;
    for (const auto& child : parent->children())
      n += child->activeSelf();
    return n;
  }
};

void BM_BusyBattleFrame(benchmark::State& state) {
  Battle battle(state.range(0) != 0);
  int frame = 0;
  for (; frame < 30 * 10; ++frame)  // warm the pools: every ball and effect has been made
    battle.Frame(frame);
  LevelManager& stage = *LevelManager::instance;
  long long balls = 0, effects = 0, frames = 0;
  const long long before = HeapAllocations();
  for (auto _ : state) {
    battle.Frame(frame++);
    state.PauseTiming();
    balls += battle.ActiveChildren(stage.bulletParent.Get());
    effects += battle.ActiveChildren(stage.vfxParent.Get());
    ++frames;
    state.ResumeTiming();
  }
  // PauseTiming and the counting above allocate nothing; every allocation was the frame's.
  const long long made = HeapAllocations() - before;
  state.counters["allocs/frame"] = static_cast<double>(made) / static_cast<double>(frames);
  state.counters["balls"] = static_cast<double>(balls) / static_cast<double>(frames);
  state.counters["effects"] = static_cast<double>(effects) / static_cast<double>(frames);
  state.counters["blocks"] = static_cast<double>(stage.enemies.size());
}
BENCHMARK(BM_BusyBattleFrame)->ArgName("sound")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
