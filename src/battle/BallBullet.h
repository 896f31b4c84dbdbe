// A cannon ball: deals `atk` to the first block it touches (sometimes as a boom hit, with the
// boom techs), shows a hit effect there and goes back to the ball pool; the far wall takes it
// back too, anything else bounces it, and after 5 seconds it goes back regardless.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Rigidbody;
}

namespace mergefort {

class BallBullet : public engine::Component {
 public:
  static constexpr float kLifeSeconds = 5;
  static constexpr int kVibrateMilliseconds = 30;

  int atk = 1;
  engine::Ref<engine::GameObject> speedObject;  // shown while double speed runs

  void Awake() override;     // finds the child "speedObject"
  void OnEnable() override;  // Init: every take from the pool
  void OnDisable() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void Init();
  void DestroyBullet();
  [[nodiscard]] static int GetBoomRate();
  [[nodiscard]] static int GetBoomDamage(int hit);
  [[nodiscard]] static bool IsBoom();
  static void PlayVibrate();

 private:
  void HitBrick(const engine::Collision& collision);
  double destroyAt_ = -1;  // game time of the pending DestroyBullet; negative when none
};

// A ball with a trail; it behaves as any ball.
class TrailBullet : public BallBullet {};

}  // namespace mergefort
