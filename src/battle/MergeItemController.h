// On a board piece: picks the stage enemy nearest to it, turns towards it a little every frame
// and switches its cannon's firing on a moment later; stopping clears the target and the fire.
#pragma once

#include <vector>

#include "board/PieceBattle.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace mergefort {

class MergeItemShooter;

class MergeItemController : public engine::Component, public PieceAiming {
 public:
  std::vector<engine::Vec3> bricks;        // scratch: the enemies' positions
  engine::Ref<engine::GameObject> target;  // the enemy aimed at, or none
  float aimTime = 0.1f;

  void Update() override;
  void OnDisable() override;

  void AimNearestBrick() override;
  void StopAimNearestBrick() override;
  void AutoShoot();
  [[nodiscard]] engine::GameObject* GetNearestBrick();
  // The shooter of the piece's current model, or none.
  [[nodiscard]] MergeItemShooter* Shooter();

 private:
  double autoShootAt_ = -1;  // game time of the pending AutoShoot; negative when none
  engine::Ref<MergeItemShooter> shooter_;
};

}  // namespace mergefort
