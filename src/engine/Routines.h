// Routines: C++20 coroutines hosted by a component. A routine resumes in the frame's routine
// phase once its wait is over, and stops with its host (destroyed or its object deactivated).
//
//   engine::Routine Fade() { co_await engine::NextFrame(); co_await engine::WaitForSeconds(0.3f); }
//   engine.routines().Start(*this, Fade());
//
// (The implementation is being written; the interface below is what other code may use.)
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Component;
class Engine;

class Routine;            // the coroutine return type
struct NextFrameAwaiter;  // co_await NextFrame()
struct SecondsAwaiter;    // co_await WaitForSeconds(s): game seconds
struct UntilAwaiter;      // co_await WaitUntil(pred): checked once a frame

NextFrameAwaiter NextFrame();
SecondsAwaiter WaitForSeconds(float seconds);
UntilAwaiter WaitUntil(std::function<bool()> condition);

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Routines {
 public:
  explicit Routines(Engine& engine);
  ~Routines();
  RoutineHandle Start(Component& host, Routine routine);  // runs to its first wait at once
  void Stop(RoutineHandle handle);
  bool IsRunning(RoutineHandle handle) const;
  void StopAllOf(Component& host);
  void Tick();  // frame phase 5

 private:
  Engine& engine_;
};

}  // namespace engine
