// An engine for a test without a game session: the real engine, its log guarded (an error line the
// test did not declare fails it, including one written while the engine shuts down), and the
// frame length tests step.
#pragma once

#include <string>
#include <utility>

#include "engine/Engine.h"
#include "support/LogGuard.h"

namespace mergefort::testing {

inline constexpr float kFrame = 1 / 30.0f;

// The guard is the first base, so it is checked after the engine has gone.
class TestEngine : public LogGuard, public engine::Engine {
 public:
  explicit TestEngine(engine::EngineConfig config = {}) : engine::Engine(std::move(config)) {
    log().AddSink(LogSink());
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i)
      Step(kFrame);
  }
};

// The settings of an engine on the resource root `dataDir`.
inline engine::EngineConfig DataConfig(std::string dataDir) {
  engine::EngineConfig config;
  config.dataDir = std::move(dataDir);
  return config;
}

}  // namespace mergefort::testing
