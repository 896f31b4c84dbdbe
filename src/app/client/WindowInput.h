// Turns the window's SDL events into what a phone would give the game: one finger (the left mouse
// button, or the first touch) as pointer events in screen pixels, Esc (or a device's back button)
// as the back key, and the app's lifecycle — closing the window quits, minimising it or leaving it
// pauses, coming back resumes.
#pragma once

#include <SDL.h>

#include <optional>

#include "app/client/Letterbox.h"
#include "engine/Input.h"

namespace mergefort::client {

enum class Lifecycle { None, Quit, Pause, Resume };

class WindowInput {
 public:
  // Queues the pointer or key event that `event` stands for on `input` and returns what it asks
  // of the app. `box` places the screen in the window, in the window's own units (those of mouse
  // positions); `windowSize` turns a touch's window fractions into them.
  Lifecycle Handle(const SDL_Event& event, const Letterbox& box, engine::Vec2 windowSize,
                   engine::Input& input);
  // The app loses its screen: a finger that was down is lifted where it was, so that no drag is
  // left hanging while the game is away.
  void Cancel(engine::Input& input);
  bool held() const { return held_; }

 private:
  Lifecycle HandleWindow(const SDL_WindowEvent& event);
  void Down(engine::Vec2 at, engine::Input& input);
  void Move(engine::Vec2 at, engine::Input& input);
  void Up(engine::Vec2 at, engine::Input& input);

  bool held_ = false;
  std::optional<SDL_FingerID> finger_;  // the touch that is the finger, while one is down
  engine::Vec2 last_{};
};

}  // namespace mergefort::client
