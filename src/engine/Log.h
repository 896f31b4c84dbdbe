// The engine log: plain lines with a level, passed to any number of sinks (the console, a file)
// and the latest of them kept in memory for tests and dumps; a long run's log takes no more
// memory after its first lines than at them.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RecentList.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);
  // Info lines are dropped while off; warnings and errors are always written.
  void SetInfoEnabled(bool enabled) { infoEnabled_ = enabled; }
  bool infoEnabled() const { return infoEnabled_; }

  static constexpr size_t kKeptLines = 10000;
  using Lines = RecentList<LogLine, kKeptLines>;

  int AddSink(Sink sink);  // returns an id for RemoveSink
  void RemoveSink(int id);
  const Lines& lines() const { return lines_; }  // the latest kKeptLines written, in order
  int ErrorCount() const { return errors_; }     // every error written

  static const char* LevelName(LogLevel level);

 private:
  Lines lines_;
  std::vector<std::pair<int, Sink>> sinks_;
  int nextSinkId_ = 1;
  int errors_ = 0;
  bool infoEnabled_ = true;
};

// A sink that prints the lines of `minimum` level and above to `out` as "[level] text"; the
// programs show warnings and errors this way. `out` must outlive the sink.
Log::Sink StreamSink(std::ostream& out, LogLevel minimum);

}  // namespace engine
