// The game in a browser page: one session stepped once per animation frame in real time, drawn on
// the page's canvas, fed by the page's pointer, touch and back-key events, paused while the page
// is hidden, sounding through WebAudio and saving into the browser's storage. The page's events
// reach it through the functions web/WebMain.cpp exports.
//
// The 540x960 screen is shown as large as the window allows with its shape kept (the desktop's
// Letterbox): the canvas is placed over that rectangle, the rest of the page is the bars, and
// pointer positions map back through the same rectangle.
#pragma once

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/Result.h"
#include "app/client/Letterbox.h"
#include "web/CanvasRenderer.h"

namespace mergefort::web {

class WebAudioBackend;

enum class PointerKind { Down = 0, Move = 1, Up = 2 };  // as the page numbers them

class WebGame {
 public:
  // A slow frame (a stalled tab, a debugger) advances the game by at most this, as on the desktop.
  static constexpr double kMaxFrameSeconds = 0.05;
  // How often what the game wrote to its save folder goes back to the browser's storage.
  static constexpr double kFlushSeconds = 1;

  // Boots the game (the loading scene first); the failure names what could not be started.
  static Result<std::unique_ptr<WebGame>> Start();
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  void Frame();  // one animation frame: the game advanced by the real time since the last, drawn
  void Resize(float width, float height);            // the window's size, in CSS pixels
  void Pointer(PointerKind kind, float x, float y);  // a point of the window, in CSS pixels
  void Back();                                       // the back key
  void SetVisible(bool visible);                     // hidden pauses, shown resumes
  bool ended() const { return session_ == nullptr || session_->ended(); }

  // For the browser test: the state dump, and where a script's pointer target is on the page.
  std::string Dump();
  Result<engine::Vec2> PagePointOf(const std::string& target);

 private:
  WebGame() = default;
  Status Boot();
  void Pause();
  void Resume();
  void LiftFinger();
  void End();

  std::unique_ptr<GameSession> session_;
  CanvasRenderer renderer_;
  WebAudioBackend* audio_ = nullptr;  // owned by the session's engine; none when silent
  client::Letterbox box_;
  bool held_ = false;  // the finger is down
  engine::Vec2 last_{};
  double lastFrameMs_ = -1;
  double sinceFlush_ = 0;
};

}  // namespace mergefort::web
