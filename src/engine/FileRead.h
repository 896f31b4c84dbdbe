// Reading a whole file that comes from outside (a save, a script, a table, a template): only a
// regular file is read, never a folder, a device (/dev/zero), a named pipe (which would block the
// open until someone writes to it) or a socket, and never more than a limit, so that no file can
// hang the program or use up its memory.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <string>

namespace engine {

enum class FileFault {
  None,
  Missing,     // no such file
  Link,        // a symbolic link, where links are not followed
  NotRegular,  // a folder, device, named pipe or socket
  TooLarge,    // more bytes than the limit
  Unreadable,  // exists, but the system refused to open or read it (permission, I/O error)
};

struct FileRead {
  FileFault fault = FileFault::None;
  std::string bytes;    // the whole file when fault is None
  std::string problem;  // what is wrong, for a message: "is a folder", "Permission denied"
  bool ok() const { return fault == FileFault::None; }
};

struct FileReadLimits {
  size_t maxBytes;            // a larger file is refused with TooLarge
  bool followLinks = true;    // false: a symbolic link is refused with Link
  int dirFd = AT_FDCWD;       // the folder a relative path starts from
  const char* what = "file";  // what the limit is for, in the TooLarge problem ("a script")
};

FileRead ReadWholeFile(const std::string& path, const FileReadLimits& limits);

// "1.5 MB", "64 MB", "812 bytes": a size for messages.
std::string ByteSizeText(unsigned long long bytes);

}  // namespace engine
