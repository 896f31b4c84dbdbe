// Tweens by getter and setter with easing. (Being written: see the foundation issue.)
#pragma once

namespace engine {

class Engine;

class Tweens {
 public:
  explicit Tweens(Engine& engine) : engine_(engine) {}
  void Tick();  // frame phase 7

 private:
  Engine& engine_;
};

}  // namespace engine
