// The window's session played the way a script plays, and written down as a script as it goes
// (`mergefort play --record FILE`), so that `mergefort run FILE` replays it to the same state.
//
// While recording, the window hands the game whole frames of kFrameSeconds out of the real time
// that passed, on a fake clock that starts at a whole second; the window's pointer and key events
// wait in a queue and go to the game one a frame (a run of moves as its last one), each frame
// written as it is stepped. A pause moves the clock by the real time it lasted, in milliseconds.
#pragma once

#include <chrono>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <variant>

#include "app/Result.h"
#include "app/script/ScriptRecorder.h"
#include "engine/Input.h"

namespace mergefort {
class GameSession;
}

namespace mergefort::client {

class SessionRecording {
 public:
  // Creates (or replaces) the file; fails, naming why, when it cannot be written.
  static Result<std::unique_ptr<SessionRecording>> Create(const std::string& path);

  // Writes the start: call with the session built and not yet booted.
  void Begin(GameSession& session, uint64_t seed, int64_t clockMs);
  engine::Input& input() { return staging_; }          // where the window queues its events
  void Gather();                                       // takes in what was queued on input()
  void Advance(GameSession& session, double elapsed);  // the whole frames `elapsed` completes
  void Pause(GameSession& session);
  void Resume(GameSession& session);
  void Quit(GameSession& session);
  // Writes what is pending; fails, naming the file, when any of it could not be written.
  Status Finish();

 private:
  using Event = std::variant<engine::PointerEvent, engine::Key>;
  explicit SessionRecording(std::string path);
  void StepOne(GameSession& session);

  std::string path_;
  std::ofstream file_;
  script::ScriptRecorder recorder_{file_};
  engine::Input staging_;
  std::deque<Event> pending_;
  double unstepped_ = 0;  // real seconds not yet stepped as whole frames
  std::chrono::steady_clock::time_point pausedAt_;
};

}  // namespace mergefort::client
