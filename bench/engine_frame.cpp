// One engine frame of a scene the size of a busy game screen: 2,000 objects, 500 components with
// an Update hook, and a number of routines waiting on long timers. Waiting routines should add
// next to nothing to a frame: compare routines:0 with routines:10000. The goal for the full scene
// is at most 50 us per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Routines.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kUpdaters = 500;
constexpr int kGroups = 100;  // objects hang below this many group objects
constexpr float kDt = 1 / 30.0f;

class Drifter : public engine::Component {
 public:
  void Update() override {
    engine::Vec3 p = transform().localPosition();
    p.x += 0.001f;
    transform().SetLocalPosition(p);
  }
};

class Host : public engine::Component {};

engine::Routine WaitLong() {
  co_await engine::WaitForSeconds(1e7f);
}

engine::Routine TickForever() {
  for (;;)
    co_await engine::NextFrame();
}

struct Scene {
  engine::Engine engine{engine::EngineConfig{}};
  std::vector<Host*> hosts;

  Scene() {
    std::vector<engine::GameObject*> groups;
    for (int g = 0; g < kGroups; ++g)
      groups.push_back(engine::GameObject::Create("group"));
    for (int i = kGroups; i < kObjects; ++i) {
      engine::GameObject* o = engine::GameObject::Create("object", groups[i % kGroups]);
      if (i - kGroups < kUpdaters)
        o->AddComponent<Drifter>();
      else
        hosts.push_back(o->AddComponent<Host>());
    }
    engine.Step(kDt);  // Start hooks out of the way
  }

  void StartRoutines(int count, engine::Routine (*body)()) {
    for (int i = 0; i < count; ++i)
      (void)engine.routines().Start(*hosts[static_cast<size_t>(i) % hosts.size()], body());
  }
};

void BM_EngineFrame(benchmark::State& state) {
  auto scene = std::make_unique<Scene>();
  scene->StartRoutines(static_cast<int>(state.range(0)), WaitLong);
  for (auto _ : state)
    scene->engine.Step(kDt);
  state.counters["waiting"] = static_cast<double>(scene->engine.routines().runningCount());
}
BENCHMARK(BM_EngineFrame)->ArgName("routines")->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// For scale: routines that resume every frame do cost, about one resume each.
void BM_EngineFrameResumingRoutines(benchmark::State& state) {
  auto scene = std::make_unique<Scene>();
  scene->StartRoutines(static_cast<int>(state.range(0)), TickForever);
  for (auto _ : state)
    scene->engine.Step(kDt);
}
BENCHMARK(BM_EngineFrameResumingRoutines)
    ->ArgName("routines")
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
