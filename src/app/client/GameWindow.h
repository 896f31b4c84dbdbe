// The game in a desktop window: a resizable SDL window showing the 540x960 screen letterboxed, one
// game session stepped in real time, the window's events turned into the game's input and
// lifecycle, and the placeholder sounds played on the default audio device.
//
// Each frame draws the screen into a 540x960 texture with the same renderer the screenshots use,
// then scales that onto the window, so the window shows exactly what a screenshot shows.
#pragma once

#include <SDL.h>

#include <iosfwd>
#include <memory>

#include "app/ClientEntry.h"
#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "app/Result.h"
#include "app/client/Letterbox.h"
#include "app/client/Offscreen.h"
#include "app/client/Renderer.h"
#include "app/client/SessionRecording.h"
#include "app/client/WindowInput.h"

namespace mergefort::client {

class SdlAudioBackend;

struct GameWindowOptions {
  LaunchOptions launch;               // without a clock the session runs on the system clock
  bool sound = true;                  // false: the silent backend
  std::string scene = kLoadingScene;  // the scene the session boots
  std::string recordPath;  // the session is recorded as a script there (SessionRecording.h)
};

class GameWindow {
 public:
  // A slow frame (a stall, a breakpoint, a dragged window) advances the game by at most this,
  // so that nothing jumps past what it should have met.
  static constexpr double kMaxFrameSeconds = 0.05;

  // Opens the window and boots the game; the failure names what could not be started. Warnings
  // and errors of the session's log go to `err`.
  static Result<std::unique_ptr<GameWindow>> Open(const GameWindowOptions& options,
                                                  std::ostream& err);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Input, back key and lifecycle from one window event.
  void Handle(const SDL_Event& event);
  // Advances the game by `elapsed` real seconds (clamped; nothing while paused), then draws.
  // While recording, the game advances in whole frames out of the time that has passed.
  void Frame(double elapsed);
  bool closed() const { return session_ == nullptr || session_->ended(); }
  GameSession& session() { return *session_; }
  SDL_Window* window() const { return window_.get(); }
  Letterbox drawBox() const;  // the screen in the window, in drawn pixels
  // Ends the recording, if there is one: writes what is pending, and fails when the file could not
  // be written whole.
  Status FinishRecording();

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  };
  struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  // The video subsystem, for as long as the window lives.
  class Video {
   public:
    Video() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~Video() {
      if (ok_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    bool ok() const { return ok_; }

   private:
    bool ok_;
  };

  GameWindow() = default;
  Status OpenWindow();
  Status StartSession(const GameWindowOptions& options, std::ostream& err);
  Letterbox inputBox() const;    // the screen in the window, in the units of mouse positions
  engine::Input& inputTarget();  // where the window's events go: the game, or the recording
  void Pause();
  void Resume();
  void Draw();

  // Declared in the order they are built; they go in reverse.
  Video video_;
  TtfLibrary ttf_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> sdl_;
  std::unique_ptr<SDL_Texture, TextureDeleter> screen_;
  std::unique_ptr<Renderer> renderer_;
  SdlAudioBackend* audio_ = nullptr;  // owned by the session's engine; none when silent
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<SessionRecording> recording_;  // none unless asked for
  WindowInput input_;
};

// The window's pace before the game sets one, as its loading screen then does: enough for the
// game, and what a software renderer keeps up with.
inline constexpr int kStartFramesPerSecond = 30;
// Frames a second the window draws: what the player asked for, else what the game set.
int FramesPerSecond(const LaunchOptions& launch, const engine::Engine& engine);

// `mergefort play`: runs the window until the game quits or the window is closed.
int Play(const PlayRequest& request, std::ostream& err);

}  // namespace mergefort::client
