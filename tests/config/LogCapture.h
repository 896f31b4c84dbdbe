// A fresh engine for one test, so that everything the config layer logs lands in a log the test
// can read, and process-wide instances start and end with the test.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace mergefort::testing {

class EngineSession {
 public:
  explicit EngineSession(std::string dataDir = "data") : engine_(Config(std::move(dataDir))) {}
  engine::Log& log() { return engine_.log(); }
  // Lines of `level` that contain `part`.
  int Count(engine::LogLevel level, std::string_view part) {
    const auto& lines = engine_.log().lines();
    return int(std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
      return l.level == level && l.text.find(part) != std::string::npos;
    }));
  }
  int Count(engine::LogLevel level) { return Count(level, ""); }

 private:
  static engine::EngineConfig Config(std::string dataDir) {
    engine::EngineConfig config;
    config.dataDir = std::move(dataDir);
    return config;
  }
  engine::Engine engine_;
};

}  // namespace mergefort::testing
