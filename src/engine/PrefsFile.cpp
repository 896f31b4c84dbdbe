#include "engine/PrefsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/Log.h"
#include "engine/SaveFolder.h"

namespace engine {

namespace {

constexpr const char* kBackupName = "prefs.dat.bak";
constexpr const char* kTempName = "prefs.dat.tmp";
constexpr const char* kNewBackupName = "prefs.dat.bak.tmp";
constexpr const char* kAsideSuffix = ".corrupt";
constexpr off_t kMaxFileSize = 64 << 20;  // far above any real save; refuses absurd files

std::string Errno() {
  return std::strerror(errno);
}

bool WriteSynced(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = Errno();
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      *error = Errno();
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    *error = Errno();
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    *error = Errno();
    return false;
  }
  return true;
}

bool SyncFolder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>* out, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = Errno();
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileSize) {
    *error = S_ISREG(st.st_mode) ? "larger than any preferences file" : "not a regular file";
    ::close(fd);
    return false;
  }
  out->resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < out->size()) {
    const ssize_t n = ::read(fd, out->data() + done, out->size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      *error = Errno();
      ::close(fd);
      return false;
    }
    if (n == 0)
      break;
    done += static_cast<size_t>(n);
  }
  out->resize(done);
  ::close(fd);
  return true;
}

}  // namespace

std::string PrefsFile::PathOf(const std::string& name) const {
  return (std::filesystem::path(dir_) / name).string();
}

PrefsFile::Loaded PrefsFile::ReadOne(const std::string& name, PrefMap* out) {
  const std::string path = PathOf(name);
  std::vector<uint8_t> bytes;
  std::string error;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT)
    return Loaded::Missing;
  if (!ReadWhole(path, &bytes, &error) || !DecodePrefs(bytes, out, &error)) {
    log_.Warning("preferences: " + path + " is unusable: " + error);
    return Loaded::Unusable;
  }
  return Loaded::Ok;
}

PrefMap PrefsFile::Read() {
  PrefMap values;
  const Loaded main = ReadOne(kFileName, &values);
  mainUnusable_ = main == Loaded::Unusable;
  backupUnusable_ = false;
  if (main == Loaded::Ok)
    return values;
  const Loaded backup = ReadOne(kBackupName, &values);
  backupUnusable_ = backup == Loaded::Unusable;
  if (main == Loaded::Missing && backup == Loaded::Missing) {
    log_.Info("preferences: none stored in " + dir_ + " yet");
    return values;
  }
  if (main == Loaded::Missing)
    log_.Warning("preferences: " + PathOf(kFileName) + " is missing");
  if (backup == Loaded::Ok) {
    log_.Warning("preferences: loaded the backup " + PathOf(kBackupName));
    return values;
  }
  log_.Warning("preferences: nothing usable in " + dir_ + "; starting empty");
  return values;
}

bool PrefsFile::SetAside(const std::string& name) {
  const std::string path = PathOf(name);
  if (::rename(path.c_str(), (path + kAsideSuffix).c_str()) != 0 && errno != ENOENT) {
    log_.Error("preferences not saved: cannot set the unusable " + path + " aside: " + Errno());
    return false;
  }
  log_.Warning("preferences: kept the unusable " + path + " as " + path + kAsideSuffix);
  return true;
}

bool PrefsFile::KeepBackup() {
  const std::string main = PathOf(kFileName);
  const std::string backup = PathOf(kBackupName);
  const std::string newBackup = PathOf(kNewBackupName);
  if (::access(main.c_str(), F_OK) != 0)
    return true;  // nothing stored yet, or lost; the backup (if any) is still the last good one
  // Linked under another name and renamed over the old backup, so that there is a backup on disk
  // at every moment and prefs.dat stays until the new one replaces it.
  if (::unlink(newBackup.c_str()) != 0 && errno != ENOENT)
    return false;
  if (::link(main.c_str(), newBackup.c_str()) == 0)
    return ::rename(newBackup.c_str(), backup.c_str()) == 0;
  // Without hard links the backup is made by moving prefs.dat, which leaves a moment with only
  // the backup on disk; reading then falls back to it.
  return ::rename(main.c_str(), backup.c_str()) == 0;
}

bool PrefsFile::Write(const PrefMap& values) {
  std::string error;
  if (!MakeFolders(dir_, &error)) {
    log_.Error("preferences not saved: cannot create the save folder " + dir_ + ": " + error);
    return false;
  }
  const std::string temp = PathOf(kTempName);
  if (!WriteSynced(temp, EncodePrefs(values), &error)) {
    ::unlink(temp.c_str());
    log_.Error("preferences not saved: cannot write " + temp + ": " + error);
    return false;
  }
  if (backupUnusable_) {
    if (!SetAside(kBackupName))
      return false;
    backupUnusable_ = false;
  }
  if (mainUnusable_) {
    if (!SetAside(kFileName))
      return false;
    mainUnusable_ = false;
  } else if (!KeepBackup()) {
    log_.Warning("preferences: could not keep a backup of " + PathOf(kFileName) + ": " + Errno());
  }
  const std::string main = PathOf(kFileName);
  if (::rename(temp.c_str(), main.c_str()) != 0) {
    log_.Error("preferences not saved: cannot replace " + main + ": " + Errno());
    ::unlink(temp.c_str());
    return false;
  }
  if (!SyncFolder(dir_))
    log_.Warning("preferences: cannot sync the save folder " + dir_ + ": " + Errno());
  return true;
}

}  // namespace engine
