// Delayed calls by name, with cancel. (Being written: see the foundation issue.)
#pragma once

namespace engine {

class Component;
class Engine;

class DelayedCalls {
 public:
  explicit DelayedCalls(Engine& engine) : engine_(engine) {}
  void Tick();                         // frame phase 6
  void CancelAllOf(Component& owner);  // the owner was destroyed

 private:
  Engine& engine_;
};

}  // namespace engine
