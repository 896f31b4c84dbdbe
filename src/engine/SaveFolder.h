// The save folder on disk: what the preferences and the journals of a save share.
#pragma once

#include <string>

namespace engine {

// Like `mkdir -p` with mode 0700 for every folder it creates, so that a save is the player's
// alone. False, with the reason in `error`, when `dir` is not a folder afterwards.
[[nodiscard]] bool MakeFolders(const std::string& dir, std::string* error);

}  // namespace engine
