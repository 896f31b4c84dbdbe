// The save folder in the browser's storage. The page keeps it in IndexedDB (web/page.js,
// SaveStorage): read into the in-memory file system before the game starts, so the game's own
// save code (engine/PrefsFile.h and the journals) reads and writes it as files, with the same
// rules as on a disk; written back to IndexedDB after the game writes. When the stored folder
// could not be read, nothing is ever written back: the game plays unsaved rather than replace
// the player's save with a new game.
#pragma once

#include <string>

namespace mergefort::web {

class BrowserSave {
 public:
  static constexpr const char* kFolder = "/save";

  static bool writable();          // the stored folder was read (or there was none yet)
  static std::string loadError();  // why it could not be read; empty when it could
  static void Flush();             // writes the folder back; nothing when not writable
};

}  // namespace mergefort::web
