// The save (the stored preferences) read and written outside a game session: a script's `pref`
// lines between sessions, `mergefort save show`, the set-up of tests.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/Result.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace mergefort {

using PrefEntries = std::vector<std::pair<std::string, engine::PrefValue>>;

// Stores the values in the save of `saveDir` and writes it at once. A save that could not be
// read whole (damaged, or refused: see engine/PrefsFile.h) is left as it is and the write fails,
// naming why.
Status StorePrefs(const std::string& saveDir, const PrefEntries& values);

struct SaveContents {
  engine::PrefsFile::Loaded loaded = engine::PrefsFile::Loaded::Nothing;  // what reading found
  nlohmann::json prefs;                   // as in the state dump: {key: {type, value}}
  std::vector<engine::LogLine> problems;  // warnings and errors met while reading
};
// What the save of `saveDir` holds; reading never writes, nor creates the folder.
SaveContents ReadSave(const std::string& saveDir);

}  // namespace mergefort
