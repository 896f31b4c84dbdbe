// Physics of a busy battle: 100 balls flying up a road at 30 enemy blocks sliding down it, a far
// wall and two road triggers; balls that hit a block or the wall start again at their muzzle, the
// way pooled balls are fired again. One iteration is one 1/30 s frame of physics (one or two
// fixed steps), plus the ray cast a drag makes each frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Physics.h"

namespace {

using engine::BoxCollider;
using engine::Collision;
using engine::Component;
using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vec3;

constexpr int kBalls = 100;
constexpr int kEnemies = 30;
constexpr float kRoadLength = 60;

int refired = 0;

// Sends its ball back to the muzzle when it hits a block or the far wall.
class Refire : public Component {
 public:
  Refire(Vec3 muzzle, Vec3 velocity) : muzzle_(muzzle), velocity_(velocity) {}
  void OnCollisionEnter(const Collision& collision) override {
    if (collision.gameObject->CompareTag("Brick") || collision.gameObject->CompareTag("WallUp")) {
      ++refired;
      transform().SetLocalPosition(muzzle_);
      gameObject()->GetComponent<Rigidbody>()->velocity = velocity_;
    }
  }

 private:
  Vec3 muzzle_, velocity_;
};

GameObject* Block(const char* name, const char* tag, Vec3 position, Vec3 size) {
  GameObject* o = GameObject::Create(name);
  o->SetTag(tag);
  o->transform().SetLocalPosition(position);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

void BM_BattleFrame(benchmark::State& state) {
  Engine engine{EngineConfig{}};
  Block("WallUp", "WallUp", {0, 0, kRoadLength + 1}, {20, 4, 1});
  Block("Alarm", "Untagged", {0, 0, 10}, {20, 4, 1})->GetComponent<BoxCollider>()->SetTrigger(true);
  Block("End", "Untagged", {0, 0, -1}, {20, 4, 1})->GetComponent<BoxCollider>()->SetTrigger(true);
  std::vector<GameObject*> enemies;
  for (int i = 0; i < kEnemies; ++i) {
    GameObject* enemy =
        Block("brick", "Brick", {-7.5f + 3 * (i % 6), 0, 20 + 6.0f * (i / 6)}, {1.5f, 1.5f, 1.5f});
    enemy->AddComponent<Rigidbody>()->isKinematic = true;
    enemies.push_back(enemy);
  }
  for (int i = 0; i < kBalls; ++i) {
    const Vec3 muzzle{-6 + 1.2f * (i % 11), 0, 0.4f * (i / 11)};
    const Vec3 velocity{0.3f * ((i % 5) - 2), 0, 40};
    GameObject* ball = GameObject::Create("ball7");
    ball->SetTag("Ball");
    ball->transform().SetLocalPosition(muzzle);
    ball->AddComponent<SphereCollider>()->SetRadius(0.3f);
    auto* body = ball->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = velocity;
    ball->AddComponent<Refire>(muzzle, velocity);
  }
  const float dt = 1.0f / 30;
  const engine::Ray drag{{0, 30, 5}, {0, -1, 0}};
  for (auto _ : state) {
    for (GameObject* enemy : enemies) {
      Vec3 p = enemy->transform().localPosition();
      p.z -= 8 * dt;
      if (p.z < 0)
        p.z += kRoadLength;
      enemy->transform().SetLocalPosition(p);
    }
    engine.physics().Step(dt);
    benchmark::DoNotOptimize(engine.physics().RaycastAll(drag));
  }
  state.counters["hits/frame"] = benchmark::Counter(refired, benchmark::Counter::kAvgIterations);
  refired = 0;
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
