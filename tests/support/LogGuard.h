// The one guard on a test's log: every error line written to a guarded log fails the test, unless
// the test declared it with a scoped ExpectErrors. It guards a bare log (TestLog), an engine
// (TestEngine, support/TestEngine.h) and the sessions of a game (Harness, support/Harness.h)
// alike:
//   { ExpectErrors expected(guard, "could not be read"); ...code that logs the error... }
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace mergefort::testing {

class LogGuard {
 public:
  // Fed through LogSink() by whatever owns the logs: a log (TestLog), an engine (TestEngine), each
  // session of a harness (Harness). Each derives from the guard as its first base, so that the
  // guard is checked after the logs have gone and what is written while an engine shuts down
  // is guarded too.
  LogGuard() = default;
  ~LogGuard() {
    for (const std::string& error : unexpected_)
      ADD_FAILURE() << "unexpected error in the engine log: " << error
                    << "\n(a test that expects it declares it with ExpectErrors)";
  }
  LogGuard(const LogGuard&) = delete;
  LogGuard& operator=(const LogGuard&) = delete;

  engine::Log::Sink LogSink() {
    return [this](const engine::LogLine& line) { OnLine(line); };
  }

 private:
  friend class ExpectErrors;

  void OnLine(const engine::LogLine& line) {
    if (line.level != engine::LogLevel::Error)
      return;
    (declaring_ > 0 ? expected_ : unexpected_).push_back(line.text);
  }

  std::vector<std::string> unexpected_;
  std::vector<std::string> expected_;
  int declaring_ = 0;
};

// Declares that errors are expected in the guarded log while it lives; with a needle, one of them
// must contain it.
class ExpectErrors {
 public:
  explicit ExpectErrors(LogGuard& guard, std::string needle = {})
      : guard_(guard), needle_(std::move(needle)), first_(guard.expected_.size()) {
    ++guard_.declaring_;
  }
  ~ExpectErrors() {
    --guard_.declaring_;
    if (needle_.empty())
      return;
    const auto& errors = guard_.expected_;
    for (size_t i = first_; i < errors.size(); ++i) {
      if (errors[i].find(needle_) != std::string::npos)
        return;
    }
    ADD_FAILURE() << "expected an error containing \"" << needle_ << "\" in the engine log";
  }
  ExpectErrors(const ExpectErrors&) = delete;
  ExpectErrors& operator=(const ExpectErrors&) = delete;

  // The error lines written so far while this declaration lives.
  int count() const { return static_cast<int>(guard_.expected_.size() - first_); }

 private:
  LogGuard& guard_;
  std::string needle_;
  size_t first_;
};

// A bare log for a test of a part that writes to one (preferences, resources), guarded.
class TestLog : public LogGuard, public engine::Log {
 public:
  TestLog() { AddSink(LogSink()); }
};

// The lines of `level` that contain every one of `parts`.
inline int CountLines(const engine::Log& log, engine::LogLevel level,
                      std::initializer_list<std::string_view> parts = {}) {
  const auto& lines = log.lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
    return l.level == level && std::all_of(parts.begin(), parts.end(), [&](std::string_view part) {
             return l.text.find(part) != std::string::npos;
           });
  }));
}

}  // namespace mergefort::testing
