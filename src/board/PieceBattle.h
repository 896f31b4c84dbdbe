// What a board piece asks of the battle: its aiming (on the piece) and its shooter (on the cannon
// model). The battle's components implement these, so the board knows when to start and stop a
// cannon without depending on how it aims or fires.
#pragma once

namespace mergefort {

class MergeItemData;

class PieceAiming {
 public:
  virtual ~PieceAiming() = default;
  virtual void AimNearestBrick() = 0;      // turn to the nearest enemy and start firing
  virtual void StopAimNearestBrick() = 0;  // stop turning and firing
};

// Starts or stops the aiming of a piece that has one; a piece without a battle side does nothing.
inline void SetAiming(PieceAiming* aiming, bool aim) {
  if (aiming == nullptr)
    return;
  if (aim)
    aiming->AimNearestBrick();
  else
    aiming->StopAimNearestBrick();
}

class PieceShooting {
 public:
  virtual ~PieceShooting() = default;
  virtual void InitData(const MergeItemData& data) = 0;  // the model was built for this level
};

}  // namespace mergefort
