/*
 * Feeds hand-made SDL events through the window's event handling into an engine input and checks
 * what the game gets out. An event can act in two ways: pointer and key input waits in the engine
 * input until the next frame begins, while the return value tells the app to quit, pause, resume
 * or do nothing. Mouse and touch positions pass through the letterbox, so the expected positions
 * are in screen pixels, not window pixels. The pointer tests send a whole gesture first and then
 * collect it in one frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SdlEvents.h"
#include "app/client/WindowInput.h"

namespace {

using engine::PointerEvent;
using engine::Vec2;
using mergefort::client::Letterbox;
using mergefort::client::Lifecycle;
using mergefort::client::WindowInput;
using mergefort::testing::Finger;
using mergefort::testing::Key;
using mergefort::testing::MouseButton;
using mergefort::testing::MouseMotion;
using mergefort::testing::WindowEvent;
using Kind = PointerEvent::Kind;

// A window twice the screen's size with 100-pixel bars at the sides: window (100 + 2x, 2y) is
// screen (x, y).
constexpr Vec2 kWindow{1280, 1920};

// Collects the pointer events that input_ hands out into seen_. The handler captures this, so it
// is tied to the one fixture object that each test gets.
class WindowInputTest : public ::testing::Test {
 protected:
  WindowInputTest() {
    input_.AddPointerHandler([this](const PointerEvent& e) { seen_.push_back(e); });
  }

  Lifecycle Send(const SDL_Event& e) {
    return events_.Handle(e, Letterbox::Fit(kWindow.x, kWindow.y), kWindow, input_);
  }
  // What the game receives in its next frame.
  std::vector<PointerEvent> Received() {
    // Emptied first so that the result holds just what this BeginFrame delivers, not events from
    // an earlier call.
    seen_.clear();
    input_.BeginFrame();
    return seen_;
  }
  void ExpectPointer(const std::vector<PointerEvent>& actual,
                     const std::vector<PointerEvent>& expected) {
    // The sizes are asserted before the loop, since it indexes both lists by the size of actual
    // and would run past the end of a shorter expected.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(actual[i].kind, expected[i].kind);
      EXPECT_FLOAT_EQ(actual[i].position.x, expected[i].position.x);
      EXPECT_FLOAT_EQ(actual[i].position.y, expected[i].position.y);
    }
  }

  engine::Input input_;
  WindowInput events_;
  std::vector<PointerEvent> seen_;
};

TEST_F(WindowInputTest, LeftMouseButtonIsTheFingerInScreenPixels) {
  Send(MouseMotion(300, 300));  // hovering: a finger in the air is nothing
  // Window (640, 960) is screen ((640 - 100) / 2, 960 / 2) = (270, 480).
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 960));
  Send(MouseMotion(700, 1000));
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 700, 1000, SDL_BUTTON_RIGHT));  // other buttons: nothing
  // Window x 20 would map to (20 - 100) / 2 = -40. The release still counts, with x held at the
  // screen's edge, 0.
  Send(MouseButton(SDL_MOUSEBUTTONUP, 20, 1000));                       // released in the bar
  Send(MouseMotion(640, 960));
  ExpectPointer(Received(),
                {{Kind::Down, {270, 480}}, {Kind::Move, {300, 500}}, {Kind::Up, {0, 500}}});
  EXPECT_FALSE(input_.GetMouseButton());
}

TEST_F(WindowInputTest, FirstTouchIsTheFingerAndTheMouseCopiesOfTouchesAreIgnored) {
  // Finger positions are fractions of the window: 0.5 * 1280 = 640 and 0.25 * 1920 = 480, which is
  // screen (270, 240).
  Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Send(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // a second finger
  Send(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
  Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
  Send(MouseButton(SDL_MOUSEBUTTONUP, 640, 960));  // the mouse does not lift a touch
  Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.75f));
  ExpectPointer(Received(),
                {{Kind::Down, {270, 240}}, {Kind::Move, {270, 480}}, {Kind::Up, {270, 720}}});
}

TEST_F(WindowInputTest, EscapeAndBackButtonAreTheBackKeyOncePerPress) {
  Send(Key(SDLK_ESCAPE));
  Received();
  EXPECT_TRUE(input_.GetKeyDown(engine::Key::Escape));
  // Closes the frame so that the press just seen does not count as new in the next one.
  input_.EndFrame();
  Send(Key(SDLK_ESCAPE, 1));  // held down: the repeats are not new presses
  Send(Key(SDLK_SPACE));
  Received();
  EXPECT_FALSE(input_.GetKeyDown(engine::Key::Escape));
  input_.EndFrame();
  Send(Key(SDLK_AC_BACK));
  Received();
  EXPECT_TRUE(input_.GetKeyDown(engine::Key::Escape));
}

TEST_F(WindowInputTest, WindowEventsAreTheAppsLifecycle) {
  // These three events are told apart by their type alone, so their other fields stay zero.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  const std::pair<SDL_Event, Lifecycle> cases[] = {
      {quit, Lifecycle::Quit},
      {WindowEvent(SDL_WINDOWEVENT_CLOSE), Lifecycle::Quit},
      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), Lifecycle::Pause},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Lifecycle::Pause},
      {WindowEvent(SDL_WINDOWEVENT_RESTORED), Lifecycle::Resume},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Lifecycle::Resume},
      {WindowEvent(SDL_WINDOWEVENT_RESIZED), Lifecycle::None},
      {background, Lifecycle::Pause},
      {foreground, Lifecycle::Resume},
      {Key(SDLK_ESCAPE), Lifecycle::None},
  };
  for (const auto& [event, expected] : cases) {
    SCOPED_TRACE(event.type);
    EXPECT_EQ(Send(event), expected);
  }
}

TEST_F(WindowInputTest, CancelLiftsAHeldFingerWhereItWas) {
  events_.Cancel(input_);
  EXPECT_TRUE(Received().empty()) << "nothing held, nothing lifted";
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 960));
  Send(MouseMotion(740, 960));
  // Cancel is given no position, so the Up has to use the last one seen: window x 740 is screen
  // (740 - 100) / 2 = 320.
  events_.Cancel(input_);
  EXPECT_FALSE(events_.held());
  Send(MouseButton(SDL_MOUSEBUTTONUP, 740, 960));  // the real release comes later: already up
  ExpectPointer(Received(),
                {{Kind::Down, {270, 480}}, {Kind::Move, {320, 480}}, {Kind::Up, {320, 480}}});
}

}  // namespace
