#include <gtest/gtest.h>

#include "app/client/Letterbox.h"

namespace {

using engine::Rect;
using engine::Vec2;
using mergefort::client::Letterbox;

TEST(LetterboxTest, ScreenFillsTheWindowsShorterSideCentredWithBars) {
  struct Case {
    float w, h;
    Rect expected;  // the screen in window pixels
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},          // its own size
      {1080, 1920, {0, 0, 1080, 1920}},      // twice
      {1000, 960, {230, 0, 540, 960}},       // too wide: bars left and right
      {540, 1200, {0, 120, 540, 960}},       // too tall: bars above and below
      {270, 960, {0, 240, 270, 480}},        // narrow: half size
      {1920, 1080, {656, 0, 607.5f, 1080}},  // landscape monitor: corners on whole pixels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const Rect r = Letterbox::Fit(c.w, c.h).Window();
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.w, c.expected.w);
    EXPECT_FLOAT_EQ(r.h, c.expected.h);
  }
}

TEST(LetterboxTest, WindowPointsMapToTheScreenPixelDrawnThere) {
  const Letterbox box = Letterbox::Fit(1000, 960);  // bars of 230 at the sides
  struct Case {
    Vec2 window, screen;
  };
  const Case cases[] = {
      {{230, 0}, {0, 0}},         // the screen's top-left corner
      {{500, 480}, {270, 480}},   // its centre
      {{769, 959}, {539, 959}},   // the last pixel
      {{100, 300}, {0, 300}},     // in the left bar: to the edge
      {{900, -20}, {540, 0}},     // right bar, above the window
      {{400, 5000}, {170, 960}},  // far below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << ", " << c.window.y);
    const Vec2 s = box.ToScreen(c.window);
    EXPECT_FLOAT_EQ(s.x, c.screen.x);
    EXPECT_FLOAT_EQ(s.y, c.screen.y);
  }
  // Inside the screen the two directions undo each other, at any scale.
  for (const Letterbox& b : {box, Letterbox::Fit(333, 1000), Letterbox::Fit(2560, 1440)}) {
    for (const Vec2 p : {Vec2{0, 0}, Vec2{12.5f, 900}, Vec2{539, 1}, Vec2{270, 480}}) {
      const Vec2 back = b.ToScreen(b.ToWindow(p));
      EXPECT_NEAR(back.x, p.x, 1e-3f);
      EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
  }
}

TEST(LetterboxTest, EmptyWindowSendsEveryPointToTheCentre) {
  for (const auto& [w, h] : {std::pair{0.0f, 0.0f}, {0.0f, 500.0f}, {-3.0f, 100.0f}}) {
    const Letterbox box = Letterbox::Fit(w, h);
    EXPECT_EQ(box.scale, 0);
    const Vec2 s = box.ToScreen({10, 10});
    EXPECT_EQ(s.x, 270);
    EXPECT_EQ(s.y, 480);
  }
}

}  // namespace
