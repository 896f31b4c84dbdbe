// A lazily created, process-wide instance of a plain class. Reset when the engine's session ends,
// so that sessions run one after another in one process start from fresh instances.
#pragma once

#include <utility>

#include "engine/SessionState.h"

namespace mergefort {

template <class T>
class Singleton {
 public:
  static T& GetSingleton() {
    if (m_t == nullptr) {
      m_t = new T();
      reset_.Arm();
    }
    return *m_t;
  }
  static bool Exists() { return m_t != nullptr; }
  // Drops the instance; the next GetSingleton makes a new one. The end of every engine session
  // does this; code that runs without an engine (unit tests) calls it itself.
  static void Reset() { delete std::exchange(m_t, nullptr); }

 private:
  // A plain pointer that process exit never frees: instances reach one another from their
  // destructors, and the order in which statics are destroyed would make that unsafe. Memory
  // still pointed to at exit is not a leak.
  static inline T* m_t = nullptr;
  static inline engine::SessionReset reset_{[] { Reset(); }};
};

}  // namespace mergefort
