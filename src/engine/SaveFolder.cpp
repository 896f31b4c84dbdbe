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
    if (::mkdir(at.c_str(), 0700) == 0 || errno != EEXIST)
      continue;
    struct stat st {};
    if (::stat(at.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      *error = at.string() + " exists and is not a folder";
      return false;
    }
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    *error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace engine
