// Process-wide state that belongs to one engine session. Many sessions run one after another in
// one process (tests, a script's restart), and each must start from the game's defaults, so every
// static that outlives a session goes back to where it started when the session ends. This file
// is the one way to arrange that:
//
//   static inline SessionState<bool> IsOpenView{false};   // a value, back to false at the end
//   static inline SceneInstance<MainView> Instance;        // the live scene object of a kind
//   static SessionReset reset{[] { Cache().clear(); }};    // any other state: arm, then reset
//
// Only a change arms the reset: state nobody touched needs none. Without an engine the reset
// waits for the end of the next engine's session.
#pragma once

#include <functional>
#include <utility>

namespace engine {

// Runs its reset at the end of the session in which it was last armed; arming twice in one
// session resets once.
class SessionReset {
 public:
  explicit SessionReset(std::function<void()> reset) : reset_(std::move(reset)) {}
  SessionReset(const SessionReset&) = delete;
  SessionReset& operator=(const SessionReset&) = delete;

  void Arm();  // the reset runs when the current session ends

 private:
  std::function<void()> reset_;
  bool armed_ = false;
};

// A value that goes back to its initial value when the session ends.
template <class T>
class SessionState {
 public:
  explicit SessionState(T initial) : initial_(initial), value_(std::move(initial)) {}
  SessionState(const SessionState&) = delete;
  SessionState& operator=(const SessionState&) = delete;

  SessionState& operator=(T value) {
    value_ = std::move(value);
    reset_.Arm();
    return *this;
  }
  operator const T&() const { return value_; }  // NOLINT: reads like the plain value
  const T& Get() const { return value_; }
  T& Edit() {  // for state that is changed in place
    reset_.Arm();
    return value_;
  }

 private:
  T initial_;
  T value_;
  SessionReset reset_{[this] { value_ = initial_; }};
};

// The live scene object of a kind that exists once a scene (the bootstrap object, the main
// screen, ...): set when the object is created, cleared when it is destroyed, and none once the
// session has ended. Reads like the plain pointer it holds.
template <class T>
class SceneInstance {
 public:
  SceneInstance() = default;
  SceneInstance(const SceneInstance&) = delete;
  SceneInstance& operator=(const SceneInstance&) = delete;

  void Set(T* object) {
    ptr_ = object;
    reset_.Arm();
  }
  void Clear(const T* object) {  // only if `object` is still the instance
    if (ptr_ == object)
      ptr_ = nullptr;
  }
  [[nodiscard]] T* Get() const { return ptr_; }
  operator T*() const { return ptr_; }  // NOLINT: reads like the plain pointer
  T* operator->() const { return ptr_; }

 private:
  T* ptr_ = nullptr;
  SessionReset reset_{[this] { ptr_ = nullptr; }};
};

}  // namespace engine
