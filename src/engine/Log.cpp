/*
 * Stores each line that passes the info switch, then hands that stored line to the sinks in the
 * order they were added.
 */
#include "engine/Log.h"

#include <ostream>

namespace engine {

void Log::Write(LogLevel level, std::string_view text) {
  if (level == LogLevel::Info && !infoEnabled_)
    return;
  if (level == LogLevel::Error)
    ++errors_;
  LogLine& line = lines_.Push();
  line.level = level;
  line.text.assign(text);
  // A sink must not add or remove sinks, since this loop is walking their vector.
  for (auto& [id, sink] : sinks_)
    sink(line);
}

int Log::AddSink(Sink sink) {
  // Ids count up from 1 and are not reused, so removing an old id twice does nothing.
  sinks_.emplace_back(nextSinkId_, std::move(sink));
  return nextSinkId_++;
}

void Log::RemoveSink(int id) {
  std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

Log::Sink StreamSink(std::ostream& out, LogLevel minimum) {
  return [&out, minimum](const LogLine& line) {
    if (line.level >= minimum)
      out << "[" << Log::LevelName(line.level) << "] " << line.text << "\n";
  };
}

}  // namespace engine
