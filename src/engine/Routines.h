// C++20 routines hosted by components. (Being written: see the foundation issue.)
#pragma once

namespace engine {

class Component;
class Engine;

class Routines {
 public:
  explicit Routines(Engine& engine) : engine_(engine) {}
  void Tick();                      // frame phase 5
  void StopAllOf(Component& host);  // the host was destroyed or disabled

 private:
  Engine& engine_;
};

}  // namespace engine
