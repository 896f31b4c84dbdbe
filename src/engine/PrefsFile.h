// The preferences of one save folder on disk, usable without an engine (the script runner and
// `mergefort save show` read a save with it).
//
// Files in the save folder:
//   prefs.dat          the current preferences (format in engine/PrefsFormat.h)
//   prefs.dat.bak      the previous good prefs.dat, kept at every write
//   prefs.dat.tmp, prefs.dat.bak.tmp
//                      a write in progress; never read
//   prefs.dat.corrupt, prefs.dat.bak.corrupt
//                      an unusable file set aside by the first write after it failed to load
//
// Reading tries prefs.dat, then prefs.dat.bak, then gives empty preferences, and logs a warning
// naming each file that was missing or unusable and why. Reading never changes a file.
// Writing is atomic: the new contents go to prefs.dat.tmp, are synced, and replace prefs.dat by a
// rename, after which the folder is synced; before that the old prefs.dat becomes the backup (a
// hard link renamed over the old backup). A kill at any moment leaves a complete prefs.dat (or,
// before the first write ever, none) and, from the second write on, a complete backup.
#pragma once

#include <string>

#include "engine/PrefsFormat.h"

namespace engine {

class Log;

class PrefsFile {
 public:
  PrefsFile(std::string dir, Log& log) : dir_(std::move(dir)), log_(log) {}
  const std::string& dir() const { return dir_; }

  PrefMap Read();  // the stored values: prefs.dat, else its backup, else none (logged)
  // Stores `values`, creating the folder (mode 0700) when missing. Files that the last Read found
  // unusable are renamed to *.corrupt first rather than replaced. False (logged) on failure.
  [[nodiscard]] bool Write(const PrefMap& values);

  static constexpr const char* kFileName = "prefs.dat";  // in the save folder

 private:
  enum class Loaded { Ok, Missing, Unusable };
  Loaded ReadOne(const std::string& name, PrefMap* out);
  std::string PathOf(const std::string& name) const;
  bool SetAside(const std::string& name);
  bool KeepBackup();

  std::string dir_;
  Log& log_;
  bool mainUnusable_ = false;
  bool backupUnusable_ = false;
};

}  // namespace engine
