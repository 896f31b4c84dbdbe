// A lazily created, process-wide instance of a plain class. Reset when the engine's session ends,
// so that sessions run one after another in one process start from fresh instances.
#pragma once

#include <memory>

#include "engine/Engine.h"

namespace mergefort {

template <class T>
class Singleton {
 public:
  static T& GetSingleton() {
    if (!m_t) {
      m_t = std::make_unique<T>();
      engine::Engine::OnSessionEnd([] { m_t.reset(); });
    }
    return *m_t;
  }
  static bool Exists() { return m_t != nullptr; }

 private:
  static inline std::unique_ptr<T> m_t;
};

}  // namespace mergefort
