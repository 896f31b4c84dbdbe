/*
 * Copies the engine's record of played sounds into a JSON array in the record's own order; with no
 * sounds it is an empty array, not null.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "engine/Audio.h"

namespace mergefort {

nlohmann::json DumpSounds(GameSession& session) {
  nlohmann::json sounds = nlohmann::json::array();
  for (const engine::SoundRecord& r : session.engine().audio().played()) {
    sounds.push_back({{"name", r.name},
                      {"time", r.time},
                      {"channel", r.channel},
                      {"loop", r.loop},
                      {"volume", r.volume}});
  }
  return sounds;
}

}  // namespace mergefort
