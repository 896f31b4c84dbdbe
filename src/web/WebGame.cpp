/*
 * Runs one game session inside the page. Start boots it; from then on Frame steps the session by
 * the time passed, draws it and writes the save folder back at intervals, while pointer and key
 * input is only queued for the engine. Hiding the page pauses session and sound and stores the
 * save. Once the session has ended, frames, input and visibility changes are ignored.
 */
#include "web/WebGame.h"

#include <emscripten.h>

#include <algorithm>
#include <iostream>

#include "app/PointerLookup.h"
#include "app/PointerTarget.h"
#include "app/StateDump.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "web/BrowserSave.h"
#include "web/WebAudio.h"

// clang-format off
EM_JS(void, mf_page_place, (float x, float y, float w, float h), {
  Module.page.place(x, y, w, h);
});

EM_JS(void, mf_page_note, (const char* text), {
  Module.page.showNote(UTF8ToString(text));
});

EM_JS(void, mf_page_frame_timed, (double stepMs, double drawMs), {
  Module.page.frameTimed(stepMs, drawMs);
});

EM_JS(int, mf_page_open_url, (const char* url), {
  return window.open(UTF8ToString(url), '_blank', 'noopener') !== null ? 1 : 0;
});
// clang-format on

namespace mergefort::web {

namespace {

constexpr const char* kDataFolder = "/data";  // where the page's packed data is preloaded

}  // namespace

// Boot does all that can fail, so a caller gets either a booted game or the error; a half-booted
// game is destroyed on the way out.
Result<std::unique_ptr<WebGame>> WebGame::Start() {
  std::unique_ptr<WebGame> game(new WebGame());
  if (Status booted = game->Boot(); !booted.ok())
    return Failure{booted.error()};
  return game;
}

WebGame::~WebGame() = default;

Status WebGame::Boot() {
  GameSessionOptions options;
  options.dataDir = kDataFolder;
  options.saveDir = BrowserSave::kFolder;
  // A played game is a new game each time, as on the desktop.
  options.seed = static_cast<uint64_t>(engine::SystemClock().NowMs());
  options.scene = kLoadingScene;
  options.platformScreens = true;
  options.openUrl = [](const std::string& url) { return mf_page_open_url(url.c_str()) != 0; };
  // The session owns the backend and audio_ only borrows it. The pointer stays null without sound,
  // hence the checks in Pause and Resume. The capture of `this` needs the game to stay at one
  // address, which its unique_ptr provides.
  options.audio = [this]() -> std::unique_ptr<engine::AudioBackend> {
    std::unique_ptr<WebAudioBackend> backend = WebAudioBackend::Open();
    if (!backend)
      std::cerr << "[warning] the browser gives this page no sound; playing without sound\n";
    audio_ = backend.get();
    return backend;
  };
  options.logSink = engine::StreamSink(std::cerr, engine::LogLevel::Warning);
  session_ = std::make_unique<GameSession>(std::move(options));
  // Failed storage does not stop the game: the player is told on the page, the log gets the same
  // reason, and booting goes on.
  if (!BrowserSave::writable()) {
    const std::string why = "this browser's storage could not be read (" +
                            BrowserSave::loadError() +
                            "): the game is not saved, and what was stored is left as it was";
    session_->engine().log().Warning(why);
    mf_page_note(("Not saving: " + why + ".").c_str());
  }
  if (Status booted = session_->Boot(); !booted.ok())
    return booted;
  engine::Engine& engine = session_->engine();
  // The looks are loaded from the engine's resources, so this waits until the session has booted.
  renderer_.SetLooks(client::SpriteLooks::Load(engine.resources(), engine.log()));
  return Done{};
}

void WebGame::Frame() {
  const double now = emscripten_get_now();
  // A negative lastFrameMs_ means there is no earlier frame to measure from, at the start and
  // after Resume; that frame counts as 0 seconds.
  const double elapsed = lastFrameMs_ < 0 ? 0 : (now - lastFrameMs_) / 1000;
  // Stored before any return, so frames that pass while paused do not pile up into one long step.
  lastFrameMs_ = now;
  if (ended())
    return;
  double stepMs = 0;
  // A paused session is still drawn, with a step time of 0.
  if (!session_->paused()) {
    // Time beyond kMaxFrameSeconds is dropped, not made up later: after a long stall the game
    // moves on by one step of the limit.
    session_->Step(static_cast<float>(std::clamp(elapsed, 0.0, kMaxFrameSeconds)));
    // The step itself can end the session. Drawing is then skipped and End runs here; later frames
    // return at the check above.
    if (ended()) {
      End();
      return;
    }
    stepMs = emscripten_get_now() - now;
  }
  const double drawStart = emscripten_get_now();
  renderer_.DrawFrame(session_->engine());
  mf_page_frame_timed(stepMs, emscripten_get_now() - drawStart);
  // Counts the real time passed, not the clamped step, so slow frames do not put off the flush.
  sinceFlush_ += elapsed;
  if (sinceFlush_ >= kFlushSeconds) {
    sinceFlush_ = 0;
    BrowserSave::Flush();
  }
}

void WebGame::Resize(float width, float height) {
  // Kept for Pointer, which maps page points to the game's screen with it, and for PagePointOf,
  // which maps the other way.
  box_ = client::Letterbox::Fit(width, height);
  const engine::Rect r = box_.Window();
  mf_page_place(r.x, r.y, r.w, r.h);
}

// The engine gets one finger at a time, as Down, Moves, Up. held_ sees to that: a second Down is
// ignored, and so are a Move or Up without a Down. Down, Down, Move, Up thus arrives as Down,
// Move, Up.
void WebGame::Pointer(PointerKind kind, float x, float y) {
  if (ended() || session_->paused())
    return;
  const engine::Vec2 at = box_.ToScreen({x, y});
  engine::Input& input = session_->engine().input();
  switch (kind) {
    case PointerKind::Down:
      if (held_)
        return;
      held_ = true;
      input.QueuePointer({engine::PointerEvent::Kind::Down, at});
      break;
    case PointerKind::Move:
      if (!held_)
        return;
      input.QueuePointer({engine::PointerEvent::Kind::Move, at});
      break;
    case PointerKind::Up:
      if (!held_)
        return;
      held_ = false;
      input.QueuePointer({engine::PointerEvent::Kind::Up, at});
      break;
  }
  // LiftFinger has no position of its own and uses this one.
  last_ = at;
}

void WebGame::LiftFinger() {
  if (!held_)
    return;
  held_ = false;
  session_->engine().input().QueuePointer({engine::PointerEvent::Kind::Up, last_});
}

void WebGame::Back() {
  // Only the key press is queued; no release follows.
  if (!ended() && !session_->paused())
    session_->engine().input().QueueKeyDown(engine::Key::Escape);
}

void WebGame::SetVisible(bool visible) {
  if (ended())
    return;
  if (visible) {
    Resume();
  } else {
    Pause();
  }
}

void WebGame::Pause() {
  if (session_->paused())
    return;
  // A finger that was down is lifted where it was, so that no drag is left hanging.
  LiftFinger();
  session_->Pause();  // the game stores what it keeps
  if (audio_ != nullptr)
    audio_->SetPaused(true);
  // Flushing comes after the session's own pause, or the files it has just written would miss this
  // write-back.
  BrowserSave::Flush();
}

void WebGame::Resume() {
  if (!session_->paused())
    return;
  session_->Resume();
  if (audio_ != nullptr)
    audio_->SetPaused(false);
  lastFrameMs_ = -1;  // the time away is the game's offline time, not one long frame
}

void WebGame::End() {
  // The backend is the session's, so the borrowed pointer is given up with it.
  audio_ = nullptr;
  // Up to kFlushSeconds of saved changes may still be waiting, and no later frame would flush
  // them.
  BrowserSave::Flush();
  mf_page_note("The game has ended. Reload the page to play again.");
}

std::string WebGame::Dump() {
  // The text is JSON's null, so a reader can parse the answer in either case.
  if (ended())
    return "null";
  return DumpState(*session_).dump();
}

// Parses the target, finds its point on the game's screen and maps that to the page, the reverse
// of what Pointer does; a pointer event sent there lands on the target. A failure at either step
// is returned with its own error.
Result<engine::Vec2> WebGame::PagePointOf(const std::string& target) {
  if (ended())
    return Failure{"the game has ended"};
  Result<PointerTarget> parsed = ParsePointerTarget(target);
  if (!parsed.ok())
    return Failure{parsed.error()};
  Result<engine::Vec2> screen = ResolvePointerTarget(*session_, parsed.value());
  if (!screen.ok())
    return screen;
  return box_.ToWindow(screen.value());
}

}  // namespace mergefort::web
