#include "engine/PrefsFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/SaveFolder.h"
#include "engine/UniqueFd.h"

namespace engine {

namespace {

constexpr const char* kBackupName = "prefs.dat.bak";
constexpr const char* kTempName = "prefs.dat.tmp";
constexpr const char* kNewBackupName = "prefs.dat.bak.tmp";
constexpr const char* kAsideSuffix = ".corrupt";
constexpr int kMaxAsideCopies = 10000;  // a folder with this many set-aside copies needs a person

std::string Errno() {
  return std::strerror(errno);
}

// The folder without trailing slashes: with one, opening it would follow a link however asked.
std::string WithoutTrailingSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/')
    dir.pop_back();
  return dir;
}

enum class FolderState { Open, Absent, Refused };

// Opens the save folder itself, never through a link. *why says what is wrong when refused.
FolderState OpenFolder(const std::string& dir, UniqueFd* out, std::string* why) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    out->reset(fd);
    return FolderState::Open;
  }
  const int error = errno;
  if (error == ENOENT)
    return FolderState::Absent;
  struct stat st {};
  const bool there = ::lstat(dir.c_str(), &st) == 0;
  if (there && S_ISLNK(st.st_mode))
    *why = dir + " is a symbolic link; the save folder must be a folder of its own";
  else if (there && !S_ISDIR(st.st_mode))
    *why = dir + " is not a folder";
  else
    *why = "cannot open the save folder " + dir + ": " + std::strerror(error);
  return FolderState::Refused;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      if (n == 0)
        errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Whether `name` in the folder exists as something other than a regular file (a link, a folder).
bool IsThereButNotAFile(int folder, const char* name) {
  struct stat st {};
  return ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode);
}

// Renames without ever replacing what is at `to`: false with EEXIST when something is there.
bool RenameNoReplace(int folder, const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS)
    return false;
#endif
  // A file system or a C library (the browser's) without the flag: look first. Nothing else
  // writes to a save folder.
  struct stat st {};
  if (::fstatat(folder, to, &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::renameat(folder, from, folder, to) == 0;
}

}  // namespace

PrefsFile::PrefsFile(std::string dir, Log& log)
    : dir_(WithoutTrailingSlash(std::move(dir))), log_(log) {}

std::string PrefsFile::PathOf(const std::string& name) const {
  return (std::filesystem::path(dir_) / name).string();
}

void PrefsFile::Refuse(std::string why) {
  loaded_ = Loaded::Refused;
  refusal_ = std::move(why);
  log_.Error("preferences: the save cannot be used: " + refusal_ +
             "; nothing in it is read or changed");
}

bool PrefsFile::Fail(std::string error) {
  lastError_ = std::move(error);
  log_.Error("preferences not saved: " + lastError_);
  return false;
}

PrefsFile::One PrefsFile::ReadOne(int folder, const char* name, PrefMap* out) {
  const std::string path = PathOf(name);
  const FileRead file = ReadWholeFile(name, {.maxBytes = kMaxFileSize,
                                             .followLinks = false,
                                             .dirFd = folder,
                                             .what = "a preferences file"});
  std::string error;
  switch (file.fault) {
    case FileFault::None: {
      const auto* bytes = reinterpret_cast<const uint8_t*>(file.bytes.data());
      if (DecodePrefs({bytes, file.bytes.size()}, out, &error))
        return One::Ok;
      break;
    }
    case FileFault::Missing:
      return One::Missing;
    case FileFault::Unreadable:
      Refuse("cannot read " + path + ": " + file.problem);
      return One::Unreadable;
    case FileFault::Link:
    case FileFault::NotRegular:
    case FileFault::TooLarge:
      error = file.problem;
      break;
  }
  log_.Warning("preferences: " + path + " is unusable: " + error);
  return One::Damaged;
}

PrefMap PrefsFile::Read() {
  PrefMap values;
  loaded_ = Loaded::Nothing;
  refusal_.clear();
  mainDamaged_ = backupDamaged_ = false;
  UniqueFd folder;
  std::string why;
  switch (OpenFolder(dir_, &folder, &why)) {
    case FolderState::Absent:
      log_.Info("preferences: none stored in " + dir_ + " yet");
      return values;
    case FolderState::Refused:
      Refuse(why);
      return values;
    case FolderState::Open:
      break;
  }
  const One main = ReadOne(folder.get(), kFileName, &values);
  if (main == One::Ok) {
    loaded_ = Loaded::Main;
    return values;
  }
  if (main == One::Unreadable)
    return values;
  const One backup = ReadOne(folder.get(), kBackupName, &values);
  if (backup == One::Unreadable) {
    values.clear();
    return values;
  }
  mainDamaged_ = main == One::Damaged;
  backupDamaged_ = backup == One::Damaged;
  if (main == One::Missing && backup == One::Missing) {
    log_.Info("preferences: none stored in " + dir_ + " yet");
    return values;
  }
  if (main == One::Missing)
    log_.Warning("preferences: " + PathOf(kFileName) + " is missing");
  if (backup == One::Ok) {
    loaded_ = Loaded::Backup;
    log_.Warning("preferences: loaded the backup " + PathOf(kBackupName));
    return values;
  }
  loaded_ = Loaded::Damaged;
  log_.Warning("preferences: nothing usable in " + dir_ + "; starting empty");
  return values;
}

bool PrefsFile::SetAside(int folder, const char* name) {
  for (int n = 1; n <= kMaxAsideCopies; ++n) {
    const std::string aside =
        std::string(name) + kAsideSuffix + (n == 1 ? "" : "." + std::to_string(n));
    if (RenameNoReplace(folder, name, aside.c_str())) {
      log_.Warning("preferences: kept the unusable " + PathOf(name) + " as " + PathOf(aside));
      return true;
    }
    if (errno == ENOENT)
      return true;  // gone since it was read: nothing to keep
    if (errno != EEXIST)
      return Fail("cannot set the unusable " + PathOf(name) + " aside: " + Errno());
  }
  return Fail("cannot set the unusable " + PathOf(name) +
              " aside: " + std::to_string(kMaxAsideCopies) + " copies are set aside already");
}

bool PrefsFile::KeepBackup(int folder) {
  struct stat st {};
  if (::fstatat(folder, kFileName, &st, AT_SYMLINK_NOFOLLOW) != 0)
    return true;  // nothing stored yet, or lost; the backup (if any) is still the last good one
  // Linked under another name and renamed over the old backup, so that there is a backup on disk
  // at every moment and prefs.dat stays until the new one replaces it.
  if (::unlinkat(folder, kNewBackupName, 0) != 0 && errno != ENOENT)
    return false;
  if (::linkat(folder, kFileName, folder, kNewBackupName, 0) == 0)
    return ::renameat(folder, kNewBackupName, folder, kBackupName) == 0;
  // Without hard links the backup is made by moving prefs.dat, which leaves a moment with only
  // the backup on disk; reading then falls back to it.
  return ::renameat(folder, kFileName, folder, kBackupName) == 0;
}

bool PrefsFile::WriteTemp(int folder, const PrefMap& values) {
  const std::string temp = PathOf(kTempName);
  // A temporary file left by a write that was cut short goes first: the new one is created
  // afresh, so that whatever stood there (a link above all) is never written through.
  if (::unlinkat(folder, kTempName, 0) != 0 && errno != ENOENT) {
    // A folder under that name cannot be removed as a file; it is kept aside like a damaged file.
    if ((errno != EISDIR && errno != EPERM) || !IsThereButNotAFile(folder, kTempName))
      return Fail("cannot remove the stale " + temp + ": " + Errno());
    if (!SetAside(folder, kTempName))
      return false;
  }
  const UniqueFd fd(
      ::openat(folder, kTempName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.ok())
    return Fail("cannot create " + temp + ": " + Errno());
  if (!WriteAll(fd.get(), EncodePrefs(values)) || ::fsync(fd.get()) != 0) {
    const std::string error = Errno();
    ::unlinkat(folder, kTempName, 0);
    return Fail("cannot write " + temp + ": " + error);
  }
  return true;
}

bool PrefsFile::Write(const PrefMap& values) {
  if (loaded_ == Loaded::Refused)
    return Fail("the save was not read (" + refusal_ + "), so it is not written either");
  std::string error;
  if (!MakeFolders(dir_, &error))
    return Fail("cannot create the save folder " + dir_ + ": " + error);
  UniqueFd folder;
  if (OpenFolder(dir_, &folder, &error) != FolderState::Open)
    return Fail(error.empty() ? "cannot open the save folder " + dir_ : error);
  if (!WriteTemp(folder.get(), values))
    return false;
  const auto dropTemp = [&folder] { ::unlinkat(folder.get(), kTempName, 0); };
  if (backupDamaged_ || IsThereButNotAFile(folder.get(), kBackupName)) {
    if (!SetAside(folder.get(), kBackupName)) {
      dropTemp();
      return false;
    }
    backupDamaged_ = false;
  }
  if (mainDamaged_ || IsThereButNotAFile(folder.get(), kFileName)) {
    if (!SetAside(folder.get(), kFileName)) {
      dropTemp();
      return false;
    }
    mainDamaged_ = false;
  } else if (!KeepBackup(folder.get())) {
    log_.Warning("preferences: could not keep a backup of " + PathOf(kFileName) + ": " + Errno());
  }
  if (::renameat(folder.get(), kTempName, folder.get(), kFileName) != 0) {
    const std::string cause = Errno();
    dropTemp();
    return Fail("cannot replace " + PathOf(kFileName) + ": " + cause);
  }
  if (::fsync(folder.get()) != 0)
    log_.Warning("preferences: cannot sync the save folder " + dir_ + ": " + Errno());
  return true;
}

}  // namespace engine
