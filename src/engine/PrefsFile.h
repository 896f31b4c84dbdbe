// The preferences of one save folder on disk, usable without an engine (the script runner and
// `mergefort save show` read a save with it).
//
// Files in the save folder:
//   prefs.dat          the current preferences (format in engine/PrefsFormat.h)
//   prefs.dat.bak      the previous good prefs.dat, kept at every write
//   prefs.dat.tmp, prefs.dat.bak.tmp
//                      a write in progress; never read, removed by the next write (anything
//                      else under the name, a folder say, is set aside like a damaged file)
//   prefs.dat.corrupt, prefs.dat.corrupt.2, ... and prefs.dat.bak.corrupt, ...
//                      a damaged file set aside by the first write after it failed to load; a
//                      copy set aside is never replaced, the next one gets the next number
//
// Reading tries prefs.dat, then prefs.dat.bak, then gives empty preferences, and logs a warning
// naming each file that was missing or damaged and why. A file is damaged when its content is
// wrong or it is not a save file at all (a folder, a named pipe, a symbolic link: links are
// never followed, so a link cannot make the game read or write anything outside the folder).
// Reading never changes a file.
//
// A save the system will not let us read (permission denied, an I/O error, a folder that cannot
// be opened, a save folder that is a symbolic link or not a folder) is not damaged: nothing is
// known about what it holds. Read then refuses the save: it logs an error, gives nothing, and
// every later Write fails without touching a file, so that a fresh game is never written over
// progress that is only out of reach.
//
// Writing is atomic: the new contents go to a freshly created prefs.dat.tmp (never one that was
// there before, never through a link), are synced, and replace prefs.dat by a rename, after which
// the folder is synced; before that the old prefs.dat becomes the backup (a hard link renamed
// over the old backup). A kill at any moment leaves a complete prefs.dat (or, before the first
// write ever, none) and, from the second write on, a complete backup.
#pragma once

#include <string>

#include "engine/PrefsFormat.h"

namespace engine {

class Log;

class PrefsFile {
 public:
  // What the last Read found.
  enum class Loaded {
    Nothing,  // no save yet: no folder, or neither file
    Main,     // prefs.dat
    Backup,   // prefs.dat.bak, prefs.dat being missing or damaged
    Damaged,  // no usable file: empty preferences; the damaged files are set aside on writing
    Refused,  // a file or the folder could not be read; see refusal()
  };

  PrefsFile(std::string dir, Log& log);
  const std::string& dir() const { return dir_; }

  PrefMap Read();  // the stored values: prefs.dat, else its backup, else none (logged)
  Loaded loaded() const { return loaded_; }
  const std::string& refusal() const { return refusal_; }  // why the save was refused
  // Stores `values`, creating the folder (mode 0700) when missing. Files that the last Read found
  // damaged are set aside first rather than replaced. False on failure, logged as an error and
  // kept in lastError(); always false for a refused save.
  [[nodiscard]] bool Write(const PrefMap& values);
  const std::string& lastError() const { return lastError_; }

  static constexpr const char* kFileName = "prefs.dat";  // in the save folder
  static constexpr size_t kMaxFileSize = 64 << 20;       // far above any real save

 private:
  enum class One { Ok, Missing, Damaged, Unreadable };
  One ReadOne(int folder, const char* name, PrefMap* out);
  std::string PathOf(const std::string& name) const;
  void Refuse(std::string why);
  bool Fail(std::string error);
  bool WriteTemp(int folder, const PrefMap& values);
  bool SetAside(int folder, const char* name);
  bool KeepBackup(int folder);

  std::string dir_;
  Log& log_;
  Loaded loaded_ = Loaded::Nothing;
  std::string refusal_;
  std::string lastError_;
  bool mainDamaged_ = false;
  bool backupDamaged_ = false;
};

}  // namespace engine
