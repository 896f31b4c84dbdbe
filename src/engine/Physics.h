// Minimal rigid-body physics. (Being written: see the foundation issue.)
#pragma once

namespace engine {

class Engine;
class Collider {};
struct Collision {};

class Physics {
 public:
  explicit Physics(Engine& engine) : engine_(engine) {}
  void Step(float dt);  // frame phase 8: whole fixed steps for the accumulated time

 private:
  Engine& engine_;
};

}  // namespace engine
