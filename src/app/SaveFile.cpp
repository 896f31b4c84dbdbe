/*
 * Reads and writes the stored preferences with no game session running. Each call opens its own
 * Prefs with a private log, so what loading reports ends up in the returned failure or contents.
 * StorePrefs checks how loading went before it sets a value, while ReadSave passes on whatever was
 * found.
 */
#include "app/SaveFile.h"

#include "app/dump/Sections.h"

namespace mergefort {

namespace {

using Loaded = engine::PrefsFile::Loaded;

std::string FirstProblem(const engine::Log& log) {
  for (const engine::LogLine& line : log.lines()) {
    if (line.level != engine::LogLevel::Info)
      return line.text;
  }
  return {};
}

}  // namespace

Status StorePrefs(const std::string& saveDir, const PrefEntries& values) {
  engine::Log log;
  engine::Prefs prefs(saveDir, log);
  switch (prefs.loaded()) {
    case Loaded::Refused:
      return Failure{"the save in " + saveDir + " cannot be used (" + prefs.refusal() +
                     "); it was left as it is"};
    // Values recovered from a backup are turned down as well, so that nothing is written over the
    // damaged save.
    case Loaded::Backup:
    case Loaded::Damaged:
      return Failure{"the save in " + saveDir + " is damaged (" + FirstProblem(log) +
                     "); it was left as it is"};
    case Loaded::Nothing:
    case Loaded::Main:
      break;
  }
  for (const auto& [key, value] : values)
    prefs.Set(key, value);
  // Changes still unsaved after the flush mean that the write failed.
  prefs.Flush();
  if (prefs.hasUnsavedChanges())
    return Failure{"the save in " + saveDir + " could not be written (" + prefs.lastWriteError() +
                   ")"};
  return Done{};
}

SaveContents ReadSave(const std::string& saveDir) {
  engine::Log log;
  const engine::Prefs prefs(saveDir, log);
  SaveContents contents{prefs.loaded(), PrefsToJson(prefs), {}};
  for (const engine::LogLine& line : log.lines()) {
    if (line.level != engine::LogLevel::Info)
      contents.problems.push_back(line);
  }
  return contents;
}

}  // namespace mergefort
