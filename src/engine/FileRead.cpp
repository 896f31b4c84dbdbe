/*
 * Reads a file in three steps: open it, check the open descriptor, then read up to the limit. Each
 * failure returns at once with a fault and a phrase for a message, and its bytes stay empty, so a
 * partly read file is not handed out.
 */
#include "engine/FileRead.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/UniqueFd.h"

namespace engine {

namespace {

FileRead Fault(FileFault fault, std::string problem) {
  return {fault, {}, std::move(problem)};
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode))
    return "is a folder, not a file";
  if (S_ISFIFO(mode))
    return "is a named pipe, not a regular file";
  if (S_ISSOCK(mode))
    return "is a socket, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode))
    return "is a device, not a regular file";
  return "is not a regular file";
}

}  // namespace

FileRead ReadWholeFile(const std::string& path, const FileReadLimits& limits) {
  // O_NONBLOCK: opening a named pipe would otherwise wait for a writer. It does not change how a
  // regular file reads.
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (limits.followLinks ? 0 : O_NOFOLLOW);
  const UniqueFd fd(::openat(limits.dirFd, path.c_str(), flags));
  if (fd.get() < 0) {
    // Kept because the fstatat below may overwrite errno.
    const int error = errno;
    if (error == ENOENT)
      return Fault(FileFault::Missing, "no such file");
    struct stat st {};
    // ELOOP can also come from too many links in the folders of the path, so the last entry itself
    // is checked before it is called a link.
    if (!limits.followLinks && error == ELOOP &&
        ::fstatat(limits.dirFd, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
      return Fault(FileFault::Link, "is a symbolic link, which is not followed");
    if (error == ENXIO)  // a named pipe or socket nobody has open
      return Fault(FileFault::NotRegular, "is not a regular file");
    return Fault(FileFault::Unreadable, std::strerror(error));
  }
  struct stat st {};
  // Asks about the open descriptor, not the path, so the file checked is the one read even if the
  // path is replaced meanwhile.
  if (::fstat(fd.get(), &st) != 0)
    return Fault(FileFault::Unreadable, std::strerror(errno));
  if (!S_ISREG(st.st_mode))
    return Fault(FileFault::NotRegular, KindOf(st.st_mode));
  const auto tooLarge = [&limits] {
    return Fault(FileFault::TooLarge, std::string("is larger than ") +
                                          ByteSizeText(limits.maxBytes) + ", the most " +
                                          limits.what + " can be");
  };
  if (static_cast<unsigned long long>(st.st_size) > limits.maxBytes)
    return tooLarge();
  FileRead read;
  // One byte more than the limit is asked for, so that a file that grew since fstat is caught.
  read.bytes.resize(static_cast<size_t>(st.st_size) + 1);
  // Bytes read so far. The size from fstat is only a first guess; the loop ends when read returns
  // 0.
  size_t done = 0;
  while (true) {
    if (done == read.bytes.size()) {
      if (done > limits.maxBytes)
        return tooLarge();
      // Doubles up to one byte past the limit. A file reported as empty starts with 1 byte of
      // room, then gets 2, then 4. As done is at least 1 and within the limit here, the buffer
      // grows each time.
      read.bytes.resize(std::min(done * 2, limits.maxBytes + 1));
    }
    const ssize_t n = ::read(fd.get(), read.bytes.data() + done, read.bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return Fault(FileFault::Unreadable, std::strerror(errno));
    if (n == 0)
      break;
    done += static_cast<size_t>(n);
  }
  if (done > limits.maxBytes)
    return tooLarge();
  read.bytes.resize(done);
  return read;
}

// Units are powers of 1024, with three significant digits: 1536 gives "1.5 KB".
std::string ByteSizeText(unsigned long long bytes) {
  constexpr unsigned long long kMb = 1ull << 20, kKb = 1ull << 10;
  char text[32];
  if (bytes >= kMb)
    std::snprintf(text, sizeof text, "%.3g MB", static_cast<double>(bytes) / kMb);
  else if (bytes >= kKb)
    std::snprintf(text, sizeof text, "%.3g KB", static_cast<double>(bytes) / kKb);
  else
    std::snprintf(text, sizeof text, "%llu bytes", bytes);
  return text;
}

}  // namespace engine
