// The enemy of a boss stage: three looks, from healthy to nearly dead, chosen by the hit points
// left against those it started with.
#pragma once

#include <string_view>

#include "battle/Enemy.h"
#include "engine/Ref.h"

namespace mergefort {

class Boss : public Enemy {
 public:
  engine::Ref<engine::GameObject> modelA, modelB, modelC;

  void Awake() override;  // finds the children "modelA", "modelB", "modelC"
  void MeetHit(int hurt, bool isBoom) override;
  // "A", "B" or "C": shows that model and hides the other two; any other text changes nothing.
  void ActiveModel(std::string_view model);
  // The model for `hp` of `startHp`: "A" down to 60 %, "B" down to 30 %, "C" below.
  [[nodiscard]] static std::string_view ModelFor(int hp, int startHp);
};

}  // namespace mergefort
