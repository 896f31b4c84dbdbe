// Writes a session as it is played as a script that `mergefort run` replays to the same state:
// the seed, the clock, the outside world and every stored preference first, then every frame
// with the input it began with. A player's bug report becomes a file anyone can run.
//
// The host must play the way a script does: whole frames of kFrameSeconds on a fake clock, at
// most one pointer event or key press a frame (each of those is a frame of its own in a script),
// the clock moved only by the frames and by the time a pause lasted.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/PrefsFormat.h"
#include "platform/PlatformState.h"

namespace mergefort::script {

struct RecordingStart {
  uint64_t seed = 0;
  int64_t clockMs = 0;   // whole seconds: a script's clock has no finer grain
  engine::PrefMap save;  // the stored preferences before the game boots
  PlatformState world;   // what the simulated ad network and messaging have and do
  bool network = true;   // the device's reachability
  bool platformScreens = false;
  bool onLoading = false;  // the session boots on the loading scene, whose frames are recorded too
};

class ScriptRecorder {
 public:
  explicit ScriptRecorder(std::ostream& out) : out_(out) {}

  void Begin(const RecordingStart& start);          // everything up to and including `start`
  void Frame();                                     // a frame without input
  void Pointer(const engine::PointerEvent& event);  // a frame that began with it
  void Key(engine::Key key);                        // a frame that began with the key going down
  void Pause();
  // The clock moved this far while paused: one of AwayLines, which the host moves its clock by.
  void Away(double seconds);
  void Resume();
  void Quit();
  void End();       // writes what is pending; the game ended by itself or was left
  bool ok() const;  // every line reached the stream

  // A pause of `seconds` as the `away` lines that write it: whole milliseconds, none longer than
  // a line may be. The host moves its clock by each in turn, as the replay will.
  static std::vector<double> AwayLines(double seconds);
  // A script word holding `text` exactly, quoted and escaped (ScriptParser.h).
  static std::string QuotedWord(std::string_view text);

 private:
  void WriteFrames();

  std::ostream& out_;
  int64_t idleFrames_ = 0;  // frames without input not yet written
};

}  // namespace mergefort::script
