// The preferences store: int, float and string values by key, kept in memory and written to one
// file in the save folder when the app pauses or quits and about a second after a change.
//
// With an empty save folder the store lives in memory only. Otherwise it loads the stored file at
// construction (see engine/PrefsFile.h for the files, the format and the recovery from a damaged
// file) and writes only when something changed: Flush (the engine calls it on pause, quit and
// shutdown, the destructor too), or Tick about a second of unscaled time after the first change
// that is not yet written (by the game's unscaled time, or by the wall clock for a headless run:
// see AutosaveClock). A store whose file was damaged leaves the files alone until then. A
// refused save (one that could not be read at all, see engine/PrefsFile.h) is never written: the
// host sees it in loaded() and stops before the game starts.
// It needs no engine: tools can open a save folder with it and read entries().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AutosaveClock.h"
#include "engine/PrefsFile.h"

namespace engine {

class Log;

class Prefs {
 public:
  // Loads the stored file (or its backup).
  Prefs(std::string saveDir, Log& log, AutosaveClock autosave = AutosaveClock::GameTime);
  ~Prefs();  // flushes
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Each Get gives the fallback when the key is missing or holds another type.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;
  // Each Set replaces whatever the key held, of any type.
  void Set(std::string_view key, PrefValue value);  // a value of the type it holds
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  const PrefMap& entries() const { return values_; }  // every key, in key order

  // Frame phase 9: writes ~1 s after the first unsaved change, in game or wall time.
  void Tick(double unscaledTime);
  void Flush();                                      // writes now if anything changed
  bool hasUnsavedChanges() const { return dirty_; }  // always false without a save folder

  // What loading found; Nothing without a save folder.
  PrefsFile::Loaded loaded() const;
  const std::string& refusal() const;         // why a refused save was refused
  const std::string& lastWriteError() const;  // why the last write that failed failed

  // Hooks around each write to the file: the first gets the values about to be written (tests
  // follow the writes with it), the second whether the write worked (hosts count the failures).
  std::function<void(const PrefMap&)> onWriteBegin;
  std::function<void(bool ok)> onWriteEnd;
  // The wall clock in seconds that AutosaveClock::WallTime counts by: the steady clock, unless a
  // test sets its own.
  std::function<double()> wallSeconds;

  static constexpr double kAutosaveDelay = 1.0;  // seconds from a change to its write

 private:
  void Put(std::string_view key, PrefValue value);
  void Changed();

  std::string saveDir_;
  Log& log_;
  AutosaveClock autosave_;
  std::unique_ptr<PrefsFile> file_;  // none without a save folder
  PrefMap values_;
  bool dirty_ = false;
  double now_ = 0;         // the autosave clock at the last Tick
  double dirtySince_ = 0;  // when the oldest unsaved change was made
};

}  // namespace engine
