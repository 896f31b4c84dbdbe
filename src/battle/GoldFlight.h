// The coin that flies from a killed enemy to the gold counter and pays the kill when it lands:
// one second to the counter with an in-back ease while it turns over half a second, then the
// kill's gold is paid and the coin goes back to the effect pool. It steps itself each frame, so a
// flight costs no allocation.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace mergefort {

class GoldFlight : public engine::Component {
 public:
  static constexpr float kMoveSeconds = 1.0f;
  static constexpr float kTurnSeconds = 0.5f;

  // Flies from where it is now to `to` (a local position) and then pays `score`.
  void Fly(engine::Vec3 to, int score);
  void OnDisable() override;
  void Update() override;

 private:
  void Land();

  engine::Vec3 from_{}, to_{};
  engine::Quat turnFrom_{}, turnTo_{};
  double start_ = 0;
  int score_ = 0;
  bool flying_ = false;
};

}  // namespace mergefort
