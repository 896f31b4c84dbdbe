/*
 * Translates SDL events into pointer and key events for the game, and tells the caller when to
 * pause, resume or quit. One press is followed at a time: held_ says that one is under way,
 * finger_ names the finger if it came from touch, and last_ is its latest position. Down, Move and
 * Up keep that state in step with what is queued, so a Down is followed by its own Moves and one
 * Up. Presses that begin while another is held are ignored.
 */
#include "app/client/WindowInput.h"

namespace mergefort::client {

namespace {

using engine::PointerEvent;
using engine::Vec2;

// Touch screens also send the mouse events SDL makes up from touches; the touch events are used.
bool FromTouch(Uint32 which) {
  return which == SDL_TOUCH_MOUSEID;
}

// SDL gives touch positions as fractions of the window, so x = 0.5 in a window 800 wide becomes
// 400, the same units as the mouse positions.
Vec2 TouchPoint(const SDL_TouchFingerEvent& e, Vec2 windowSize) {
  return {e.x * windowSize.x, e.y * windowSize.y};
}

}  // namespace

Lifecycle WindowInput::Handle(const SDL_Event& event, const Letterbox& box, Vec2 windowSize,
                              engine::Input& input) {
  switch (event.type) {
    case SDL_QUIT:
      return Lifecycle::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
      return Lifecycle::Pause;
    case SDL_APP_DIDENTERFOREGROUND:
      return Lifecycle::Resume;
    case SDL_WINDOWEVENT:
      return HandleWindow(event.window);
    case SDL_KEYDOWN:
      // Key repeats are dropped, so holding the key down queues one Escape. The back key of
      // Android counts as Escape.
      if (event.key.repeat == 0 &&
          (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
        input.QueueKeyDown(engine::Key::Escape);
      return Lifecycle::None;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && !FromTouch(event.button.which) && !held_)
        Down(box.ToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}),
             input);
      return Lifecycle::None;
    case SDL_MOUSEMOTION:
      // A real mouse moving during a touch press must not drag it, hence the test of finger_.
      if (held_ && !finger_ && !FromTouch(event.motion.which))
        Move(box.ToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}),
             input);
      return Lifecycle::None;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && held_ && !finger_ &&
          !FromTouch(event.button.which))
        Up(box.ToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}),
           input);
      return Lifecycle::None;
    case SDL_FINGERDOWN:
      if (!held_) {
        // Set before Down, so that later events can be matched to this finger. A second finger
        // finds held_ true and is not taken up.
        finger_ = event.tfinger.fingerId;
        Down(box.ToScreen(TouchPoint(event.tfinger, windowSize)), input);
      }
      return Lifecycle::None;
    case SDL_FINGERMOTION:
      // An empty finger_ equals no id, so this also rejects fingers while the mouse holds the
      // press, and a finger still on the screen after Cancel.
      if (finger_ == event.tfinger.fingerId)
        Move(box.ToScreen(TouchPoint(event.tfinger, windowSize)), input);
      return Lifecycle::None;
    case SDL_FINGERUP:
      if (finger_ == event.tfinger.fingerId)
        Up(box.ToScreen(TouchPoint(event.tfinger, windowSize)), input);
      return Lifecycle::None;
    default:
      return Lifecycle::None;
  }
}

Lifecycle WindowInput::HandleWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return Lifecycle::Quit;
    // Minimising a window can also take its focus, so the caller may get Pause twice in a row, and
    // likewise Resume on the way back.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return Lifecycle::Pause;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return Lifecycle::Resume;
    default:
      return Lifecycle::None;
  }
}

// Ends a press whose release may not arrive, at the last known position. The real release, if it
// does come, finds held_ and finger_ cleared and queues nothing; with no press under way this does
// nothing.
void WindowInput::Cancel(engine::Input& input) {
  if (held_)
    Up(last_, input);
}

void WindowInput::Down(Vec2 at, engine::Input& input) {
  held_ = true;
  last_ = at;
  input.QueuePointer({PointerEvent::Kind::Down, at});
}

void WindowInput::Move(Vec2 at, engine::Input& input) {
  last_ = at;
  input.QueuePointer({PointerEvent::Kind::Move, at});
}

void WindowInput::Up(Vec2 at, engine::Input& input) {
  held_ = false;
  // Cleared for mouse presses too, where it is already empty, so that no finger is followed once
  // held_ is false.
  finger_.reset();
  last_ = at;
  input.QueuePointer({PointerEvent::Kind::Up, at});
}

}  // namespace mergefort::client
