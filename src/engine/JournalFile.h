// An append-only file of lines in the save folder, such as the log of a session's analytics events
// that QA reads. Each line goes to the file as it comes (no buffer in the process), so a kill loses
// at most the line being written. A file that has grown past kMaxBytes when it is opened is moved
// aside to "<name>.1", replacing an older one, so a save never holds much more than twice that.
// Without a save folder nothing is written. A failed write is logged once, as a warning, and the
// journal goes quiet; the game goes on. Like the preferences, it never writes through a link, nor
// to anything but a regular file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Log;

class JournalFile {
 public:
  static constexpr int64_t kMaxBytes = 8 << 20;

  JournalFile(const std::string& saveDir, std::string_view name, Log& log);
  ~JournalFile();
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  // Writes `line` and a newline; a newline inside `line` is written as a space, so that one call
  // stays one line.
  void Append(std::string_view line);
  [[nodiscard]] const std::string& path() const { return path_; }  // empty: no save folder
  [[nodiscard]] bool writing() const { return fd_ >= 0; }
  // Whether Append may still write: there is a save folder and no write has failed.
  [[nodiscard]] bool accepting() const { return !path_.empty() && !quiet_; }

 private:
  bool Open();
  void GoQuiet(const std::string& why);

  std::string dir_;
  std::string path_;
  Log& log_;
  int fd_ = -1;
  bool quiet_ = false;  // opening or writing failed once
  std::string buffer_;  // the line being written, kept to spare an allocation per line
};

}  // namespace engine
