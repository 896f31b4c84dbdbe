// What the preferences store counts the second from a change to its write in (engine/Prefs.h).
#pragma once

namespace engine {

enum class AutosaveClock {
  // The unscaled game time the frames add up: on the device's clock it is the time the player
  // sees pass, so a kill at any moment loses at most the last second of play.
  GameTime,
  // The machine's steady clock. A headless run on a fake clock plays hundreds of game seconds in
  // a wall second; counted in game time it would spend most of its run writing the save.
  WallTime,
};

}  // namespace engine
