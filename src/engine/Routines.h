// Routines: C++20 coroutines hosted by a component. A routine resumes in the frame's routine
// phase once its wait is over, and stops with its host (destroyed or its object deactivated).
//
//   engine::Routine Fade() { co_await engine::NextFrame(); co_await engine::WaitForSeconds(0.3f); }
//   engine.routines().Start(*this, Fade());
//
// Timing: a wait of S game seconds begun at game time T is over in the first routine phase whose
// game time is >= T + S (with a 1e-6 s tolerance, so float frame steps never make it a frame late);
// at a fixed 1/30 s step, WaitForSeconds(0.3f) begun in frame N resumes in frame N + 9. A wait of
// zero seconds, like NextFrame, resumes in the next frame's routine phase, never the current one.
// WaitUntil checks its condition at once and then once per routine phase. Routines due in the same
// phase resume in order of due time, then of start. `co_await Child()` runs a nested routine to its
// end inline, its waits included; an exception it ends with is rethrown at the co_await, and one
// that ends a routine started with Start is logged as an error.
//
// Waiting costs nothing per frame until it is due: timed waits sit in a heap by due time, frame
// waits in a list for the next phase; only WaitUntil conditions are evaluated every frame.
//
// A routine stopped while its own body is running (it stops itself, or destroys or deactivates its
// host) runs on to its next co_await and ends there; its frame is destroyed once control is back
// in the engine, never under its own feet.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/RoutineFrames.h"

namespace engine {

class Component;
class Engine;
class Routines;

namespace detail {
struct RoutineState;  // one started routine: its frames, host and current wait
}

class [[nodiscard]] Routine {  // the coroutine return type
 public:
  struct promise_type {
    Routine get_return_object() noexcept;
    coro::suspend_always initial_suspend() noexcept { return {}; }  // runs when started
    auto final_suspend() noexcept;
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      detail::FreeRoutineFrame(frame, size);
    }

    detail::RoutineState* state = nullptr;  // the started routine this frame runs in
    coro::coroutine_handle<> parent;        // the routine that co_awaits this one, if nested
    std::exception_ptr error;               // what the body ended with, if it threw
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  explicit operator bool() const { return static_cast<bool>(handle_); }  // holds a frame
  auto operator co_await() && noexcept;  // runs this routine nested, to its end

 private:
  friend class Routines;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle Release() { return std::exchange(handle_, {}); }
  Handle handle_;
};

struct NextFrameAwaiter {  // co_await NextFrame()
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiting) const;
  void await_resume() const noexcept {}
};

struct SecondsAwaiter {  // co_await WaitForSeconds(s): game seconds
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiting) const;
  void await_resume() const noexcept {}
};

struct UntilAwaiter {  // co_await WaitUntil(pred): checked at once, then once a frame
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle waiting);  // false: already true, go on at once
  void await_resume() const noexcept {}
};

NextFrameAwaiter NextFrame();                             // resumes in the next routine phase
SecondsAwaiter WaitForSeconds(float seconds);             // game (scaled) seconds; <= 0: a frame
UntilAwaiter WaitUntil(std::function<bool()> condition);  // none counts as true

struct RoutineHandle {  // names a started routine; empty when none was started
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Routines {
 public:
  explicit Routines(Engine& engine);
  ~Routines();
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  // Runs the routine to its first wait at once. A host that is destroyed or whose object is not
  // active in the scene cannot run routines: the routine is dropped with a warning and the handle
  // is empty. A routine that ends before its first wait gives a handle that is not running.
  RoutineHandle Start(Component& host, Routine routine);
  void Stop(RoutineHandle handle);                           // none or an ended one is fine
  [[nodiscard]] bool IsRunning(RoutineHandle handle) const;  // started and not yet ended
  void StopAllOf(const Component& host);                     // in start order
  [[nodiscard]] size_t runningCount() const;                 // routines started and not ended
  void Tick();                                               // frame phase 5

 private:
  friend struct NextFrameAwaiter;
  friend struct SecondsAwaiter;
  friend struct UntilAwaiter;
  struct Due {
    double due;
    uint64_t id;
    bool operator>(const Due& o) const { return due != o.due ? due > o.due : id > o.id; }
  };

  struct FrameWait {
    int64_t frame;  // the frame it began in
    uint64_t id;
  };

  static void TakeBegunBefore(std::vector<FrameWait>& list, int64_t frame,
                              std::vector<FrameWait>& taken);
  void WaitFrame(detail::RoutineState& state, coro::coroutine_handle<> waiting);
  void WaitSeconds(detail::RoutineState& state, coro::coroutine_handle<> waiting, float seconds);
  bool WaitCondition(detail::RoutineState& state, coro::coroutine_handle<> waiting,
                     std::function<bool()> condition);
  void CollectReady(std::vector<Due>& ready, double now);
  void ResumeReady(const Due& ready);
  bool ConditionMet(detail::RoutineState& state);
  void Resume(detail::RoutineState& state);
  void Finish(uint64_t id);
  std::unique_ptr<detail::RoutineState> NewState();
  void KeepState(std::unique_ptr<detail::RoutineState> state);
  void ForgetHost(const detail::RoutineState& state);
  void CompactTimedWaits();
  void LogError(const detail::RoutineState& state, std::exception_ptr error);

  Engine& engine_;
  uint64_t nextId_ = 1;  // ids are never reused, and their order is the start order
  std::unordered_map<uint64_t, std::unique_ptr<detail::RoutineState>> states_;  // lookup only
  std::unordered_map<const Component*, std::vector<uint64_t>> byHost_;          // in start order
  std::vector<Due> timed_;            // a min-heap by due time, then start order
  size_t timedWaiting_ = 0;           // routines in timed_ that still wait there
  size_t stopping_ = 0;               // stopped while running, their frames not yet destroyed
  std::vector<FrameWait> nextFrame_;  // frame waits, in the order they began
  std::vector<FrameWait> until_;      // routines waiting on a condition
  std::vector<Due> ready_;            // scratch for Tick, kept to reuse its memory
  std::vector<FrameWait> taken_;      // likewise, for the frame and condition waits it takes
  std::vector<std::unique_ptr<detail::RoutineState>> spareStates_;  // of ended routines
};

// ---- inline parts of the coroutine types ----------------------------------------------------

namespace detail {
// Completes a routine: hands control back to the routine that co_awaited it, or to the engine.
struct RoutineFinalAwaiter {
  bool await_ready() const noexcept { return false; }
  coro::coroutine_handle<> await_suspend(Routine::Handle done) const noexcept;
  void await_resume() const noexcept {}
};

// co_await of a nested routine: owns the child frame until the parent moves past the co_await.
struct NestedRoutineAwaiter {
  Routine::Handle child;
  explicit NestedRoutineAwaiter(Routine::Handle c) : child(c) {}
  NestedRoutineAwaiter(NestedRoutineAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
  NestedRoutineAwaiter(const NestedRoutineAwaiter&) = delete;
  NestedRoutineAwaiter& operator=(const NestedRoutineAwaiter&) = delete;
  NestedRoutineAwaiter& operator=(NestedRoutineAwaiter&&) = delete;
  ~NestedRoutineAwaiter() {
    if (child)
      child.destroy();
  }
  bool await_ready() const noexcept { return !child; }
  coro::coroutine_handle<> await_suspend(Routine::Handle parent) const;
  void await_resume() const {
    if (child && child.promise().error)
      std::rethrow_exception(child.promise().error);
  }
};
}  // namespace detail

inline Routine Routine::promise_type::get_return_object() noexcept {
  return Routine(Handle::from_promise(*this));
}

inline auto Routine::promise_type::final_suspend() noexcept {
  return detail::RoutineFinalAwaiter{};
}

inline auto Routine::operator co_await() && noexcept {
  return detail::NestedRoutineAwaiter(Release());
}

}  // namespace engine
