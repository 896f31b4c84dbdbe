#include "engine/SaveFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

bool MakeFolders(const std::string& dir, std::string* error) {
  std::filesystem::path at;
  for (const auto& part : std::filesystem::path(dir)) {
    at /= part;
    if (::mkdir(at.c_str(), 0700) == 0)
      continue;
    // Not only "exists": a folder the user may not write in refuses the next one with EACCES.
    const int cause = errno;
    struct stat st {};
    if (::stat(at.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      continue;
    *error = cause == EEXIST ? at.string() + " exists and is not a folder"
                             : "cannot create " + at.string() + ": " + std::strerror(cause);
    return false;
  }
  return true;
}

}  // namespace engine
