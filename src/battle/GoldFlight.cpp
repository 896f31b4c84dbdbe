/*
 * Steps a coin between two local poses that Fly records, measuring from the game time of the start
 * rather than adding up frames. Update does nothing until Fly has run, and Land ends the flight
 * when the move is complete.
 */
#include "battle/GoldFlight.h"

#include <algorithm>

#include "battle/Enemy.h"
#include "battle/SpawnPool.h"
#include "engine/Easing.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace mergefort {

namespace {

// Spherical interpolation the short way round.
engine::Quat Slerp(engine::Quat a, engine::Quat b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negative are the same rotation; flipping one when the dot product is
  // negative picks the shorter arc.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa = 1 - t, wb = t;
  // For nearly equal rotations the sine approaches 0 and dividing by it would be unstable, so the
  // plain linear weights are kept and the result is normalised below.
  if (dot < 0.9995f) {
    const float angle = std::acos(std::min(dot, 1.0f));
    const float s = std::sin(angle);
    wa = std::sin((1 - t) * angle) / s;
    wb = std::sin(t * angle) / s;
  }
  engine::Quat q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                 wa * a.w + wb * b.w};
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace

void GoldFlight::Fly(engine::Vec3 to, int score) {
  engine::Engine& e = engine::Engine::Get();
  from_ = transform().localPosition();
  to_ = to;
  turnFrom_ = transform().localRotation();
  const auto r = static_cast<float>(e.random().Range(150, 300));
  turnTo_ = engine::Quat::Euler({r, r, r});
  start_ = e.time().time;
  score_ = score;
  flying_ = true;
}

// Ends a flight when the coin is hidden, so a reused coin rests until the next Fly.
void GoldFlight::OnDisable() {
  flying_ = false;
}

void GoldFlight::Update() {
  if (!flying_)
    return;
  const float t = static_cast<float>(engine::Engine::Get().time().time - start_);
  engine::Transform& self = transform();
  const float move = std::min(t / kMoveSeconds, 1.0f);
  self.SetLocalPosition(engine::Lerp(from_, to_, engine::Evaluate(engine::Ease::InBack, move)));
  // The turn runs on its own clock: at 0.25 seconds it is half done while the move has used a
  // quarter of its time.
  self.SetLocalRotation(Slerp(turnFrom_, turnTo_, std::min(t / kTurnSeconds, 1.0f)));
  if (move >= 1)
    Land();
}

void GoldFlight::Land() {
  // Cleared before paying, so no later Update can land the same flight twice.
  flying_ = false;
  Enemy::PayScore(score_);
  if (gameObject()->GetComponent<PoolItem>() != nullptr)
    ReturnToPool(*gameObject());
}

}  // namespace mergefort
