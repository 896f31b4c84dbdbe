/*
 * Aims a piece at a stage enemy and delays its fire through a game time that Update polls.
 * AimNearestBrick sets the target and that deadline; Update turns the piece and, once the deadline
 * is reached, calls AutoShoot, which raises the flag on the model's shooter. The enemy is chosen
 * once per aiming call, not again each frame.
 */
#include "battle/MergeItemController.h"

#include "battle/Enemy.h"
#include "battle/LevelManager.h"
#include "battle/MergeItemShooter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace mergefort {

MergeItemShooter* MergeItemController::Shooter() {
  // The model, and with it the shooter, is replaced when the piece changes level; a stale
  // reference tests as none and the new one is looked up.
  if (!shooter_)
    shooter_ = gameObject()->GetComponentInChildren<MergeItemShooter>(true);
  return shooter_.Get();
}

void MergeItemController::AimNearestBrick() {
  engine::GameObject* nearest = GetNearestBrick();
  target = nearest;
  if (nearest != nullptr)
    autoShootAt_ = engine::Engine::Get().time().time + aimTime;
}

void MergeItemController::StopAimNearestBrick() {
  target.Reset();
  // Drops a start that is still pending; otherwise Update would switch the fire back on after the
  // stop.
  autoShootAt_ = -1;
  if (MergeItemShooter* shooter = Shooter())
    shooter->autoShoot = false;
}

void MergeItemController::AutoShoot() {
  if (MergeItemShooter* shooter = Shooter())
    shooter->autoShoot = true;
}

engine::GameObject* MergeItemController::GetNearestBrick() {
  const LevelManager* stage = LevelManager::instance;
  if (stage == nullptr)
    return nullptr;
  const engine::Vec3 self = transform().position();
  bricks.clear();
  engine::GameObject* nearest = nullptr;
  float best = 0;
  for (const engine::Ref<Enemy>& ref : stage->enemies) {
    Enemy* enemy = ref.Get();
    if (enemy == nullptr)
      continue;
    const engine::Vec3 at = enemy->transform().position();
    bricks.push_back(at);
    const float d = engine::Distance(self, at);
    // Strictly nearer only: of equal distances the one spawned first stays.
    if (nearest == nullptr || d < best) {
      nearest = enemy->gameObject();
      best = d;
    }
  }
  return nearest;
}

void MergeItemController::OnDisable() {
  autoShootAt_ = -1;
}

void MergeItemController::Update() {
  // Aiming at 12.0 with an aimTime of 0.1 fires in the first frame at or after 12.1; the small
  // margin keeps rounding from costing a frame.
  if (autoShootAt_ >= 0 && engine::Engine::Get().time().time + 1e-6 >= autoShootAt_) {
    autoShootAt_ = -1;
    AutoShoot();
  }
  const engine::GameObject* aim = target.Get();
  if (aim == nullptr)
    return;
  engine::Transform& self = transform();
  const engine::Vec3 d = aim->transform().position() - self.position();
  // Here aimTime is the blend factor. The offset d keeps its length, so a far enemy pulls harder:
  // at 0.1 and 10 units, 0.9 of forward meets a pull of length 1.
  const engine::Vec3 forward = engine::Lerp(self.forward(), d, aimTime).Normalized();
  if (forward.SqrLength() > 0)
    self.SetRotation(engine::Quat::LookRotation(forward));
}

}  // namespace mergefort
