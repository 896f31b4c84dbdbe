// Tweens: values driven from a start to an end over a duration by getter and setter, with delay,
// easing and callbacks. (The implementation is being written.)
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
