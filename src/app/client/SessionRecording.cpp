/*
 * Plays a session in fixed frames and writes down what goes into each, so that a replay takes the
 * same steps. Gather moves staged input into a queue, and Advance turns elapsed time into frames
 * that each take at most one event from it. Pauses, time away and quitting go to the recorder and
 * the session alike.
 */
#include "app/client/SessionRecording.h"

#include <cerrno>
#include <cstring>

#include "app/GameSession.h"
#include "engine/Prefs.h"

namespace mergefort::client {

Result<std::unique_ptr<SessionRecording>> SessionRecording::Create(const std::string& path) {
  std::unique_ptr<SessionRecording> recording(new SessionRecording(path));
  if (!recording->file_)
    return Failure{"cannot write the recording " + path + ": " + std::strerror(errno)};
  return recording;
}

SessionRecording::SessionRecording(std::string path)
    : path_(std::move(path)), file_(path_, std::ios::binary | std::ios::trunc) {}

// The prefs are recorded as they stand now, so this belongs before the first step, which could
// change them.
void SessionRecording::Begin(GameSession& session, uint64_t seed, int64_t clockMs) {
  engine::Engine& engine = session.engine();
  recorder_.Begin({seed, clockMs, engine.prefs().entries(), session.platform(),
                   engine.internetReachable, session.options().platformScreens,
                   session.options().scene == kLoadingScene});
}

void SessionRecording::Gather() {
  for (const engine::PointerEvent& event : staging_.TakeQueuedPointers())
    pending_.emplace_back(event);
  for (const engine::Key key : staging_.TakeQueuedKeys())
    pending_.emplace_back(key);
}

void SessionRecording::Advance(GameSession& session, double elapsed) {
  unstepped_ += elapsed;
  // Time short of a whole frame waits for the next call: two and a half frames' worth runs two and
  // keeps the half.
  while (unstepped_ >= kFrameSeconds && !session.ended()) {
    unstepped_ -= kFrameSeconds;
    StepOne(session);
  }
}

void SessionRecording::StepOne(GameSession& session) {
  engine::Input& input = session.engine().input();
  // One event a frame: a press and a release that arrive together are played in two frames.
  if (pending_.empty()) {
    recorder_.Frame();
  } else if (const auto* key = std::get_if<engine::Key>(&pending_.front())) {
    recorder_.Key(*key);
    input.QueueKeyDown(*key);
    pending_.pop_front();
  } else {
    // A finger moving faster than the frames needs only where it is now.
    using Kind = engine::PointerEvent::Kind;
    const auto isMove = [](const Event& e) {
      const auto* p = std::get_if<engine::PointerEvent>(&e);
      return p != nullptr && p->kind == Kind::Move;
    };
    // A move is dropped only if another follows directly, so move, move, up becomes move, up.
    while (isMove(pending_.front()) && pending_.size() > 1 && isMove(pending_[1]))
      pending_.pop_front();
    const engine::PointerEvent event = std::get<engine::PointerEvent>(pending_.front());
    pending_.pop_front();
    recorder_.Pointer(event);
    input.QueuePointer(event);
  }
  session.Step(kFrameSeconds);
  if (session.ended())
    recorder_.End();  // the game closed itself; the frame that did it replays the same
}

void SessionRecording::Pause(GameSession& session) {
  recorder_.Pause();
  session.Pause();
  pausedAt_ = std::chrono::steady_clock::now();
}

void SessionRecording::Resume(GameSession& session) {
  const double away =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - pausedAt_).count();
  // The clock advances by the very pieces that are recorded, not by the raw time away, so play and
  // replay cannot drift apart through rounding.
  for (const double line : script::ScriptRecorder::AwayLines(away)) {
    recorder_.Away(line);
    session.engine().clock().Advance(line);
  }
  recorder_.Resume();
  session.Resume();
}

void SessionRecording::Quit(GameSession& session) {
  recorder_.Quit();
  session.Quit();
}

Status SessionRecording::Finish() {
  recorder_.End();
  // Closing flushes the last of the buffer, so a failed write may show only after it.
  file_.close();
  if (!recorder_.ok() || !file_)
    return Failure{"the recording " + path_ + " could not be written whole"};
  return Done{};
}

}  // namespace mergefort::client
