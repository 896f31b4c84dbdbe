/*
 * Appends lines through a file descriptor that the first Append opens; constructing a journal
 * touches no file. A failed Open or write ends in GoQuiet, whose flag is never cleared, so every
 * later Append returns at once.
 */
#include "engine/JournalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"
#include "engine/SaveFolder.h"

namespace engine {

JournalFile::JournalFile(const std::string& saveDir, std::string_view name, Log& log)
    : dir_(saveDir), log_(log) {
  if (!saveDir.empty())
    path_ = saveDir + "/" + std::string(name);
}

JournalFile::~JournalFile() {
  if (fd_ >= 0)
    ::close(fd_);
}

bool JournalFile::Open() {
  std::string error;
  if (!MakeFolders(dir_, &error)) {
    GoQuiet("cannot make the save folder " + dir_ + ": " + error);
    return false;
  }
  struct stat st {};
  // The size is checked only here, so a long session can outgrow the limit. If the move fails,
  // lines go on into the full file.
  if (::stat(path_.c_str(), &st) == 0 && st.st_size > kMaxBytes) {
    const std::string older = path_ + ".1";
    if (std::rename(path_.c_str(), older.c_str()) != 0)
      log_.Warning(path_ + ": cannot move the full journal aside: " + std::strerror(errno));
  }
  // Like every file of a save: never through a link, and only a regular file (a named pipe
  // would block the open, a device would take the lines anywhere).
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
               0600);
  if (fd_ < 0) {
    GoQuiet("cannot open " + path_ + ": " + std::strerror(errno));
    return false;
  }
  // Asks the open descriptor, not the path, so the answer is about the very file that will be
  // written.
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    GoQuiet("cannot open " + path_ + ": not a regular file");
    return false;
  }
  return true;
}

void JournalFile::Append(std::string_view line) {
  if (path_.empty() || quiet_ || (fd_ < 0 && !Open()))
    return;
  buffer_.assign(line);
  for (char& c : buffer_) {
    if (c == '\n' || c == '\r')
      c = ' ';
  }
  buffer_.push_back('\n');
  size_t done = 0;
  // A write may take only part: if 60 of 100 bytes went, the next turn sends the other 40.
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      GoQuiet("cannot write to " + path_ + ": " + std::strerror(errno));
      return;
    }
    done += static_cast<size_t>(n);
  }
}

void JournalFile::GoQuiet(const std::string& why) {
  quiet_ = true;
  if (fd_ >= 0) {
    ::close(fd_);
    // Keeps the destructor from closing the same number again, which may by then belong to another
    // file.
    fd_ = -1;
  }
  log_.Warning("journal " + why + "; nothing more is written to it this session");
}

}  // namespace engine
