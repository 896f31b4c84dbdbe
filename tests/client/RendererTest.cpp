/*
 * Draws small scenes offscreen and checks single pixels, or counts of drawn pixels, against
 * positions worked out by hand. A test places widgets in screen pixels or shapes in world units,
 * calls Draw, which steps the engine once before rendering, and then reads the kept picture.
 * Changes made after a Draw show up only after the next one. World shapes need AddCamera first;
 * widgets do not. Probe points sit a few pixels to either side of an expected edge, so rounding at
 * the edge itself does not decide a test.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/Button.h"
#include "engine/Panel.h"
#include "engine/ScrollView.h"

namespace mergefort::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;
// Alpha is left at 255 and plays no part, since Near compares red, green and blue.
const Rgba kRed{255, 0, 0};
const Rgba kGreen{0, 255, 0};
const Rgba kBlue{0, 0, 255};
const Rgba kYellow{255, 255, 0};

// Adds nothing to the fixture; it gives these tests their suite name.
class RendererTest : public RenderFixture {};

TEST_F(RendererTest, SpriteShowsItsLookTintedByItsColour) {
  AddSprite("red", {100, 100}, 80, 60);
  AddSprite("white", {300, 100}, 80, 60)->color = {0, 0.5f, 1, 1};
  AddSprite("framed", {200, 300}, 120, 120);
  AddSprite("disc", {400, 300}, 100, 100);
  Draw();
  EXPECT_TRUE(Near(Pixel(100, 100), kRed));
  // The sprite is 80 wide around x = 100, so its left edge is at 60, between the probes at 62 and
  // 57.
  EXPECT_TRUE(Near(Pixel(62, 100), kRed)) << "inside the left edge";
  EXPECT_TRUE(Near(Pixel(57, 100), Background())) << "outside the left edge";
  EXPECT_TRUE(Near(Pixel(300, 100), {0, 128, 255})) << "white times the tint";
  EXPECT_TRUE(Near(Pixel(200, 300), kGreen)) << "inside the border";
  // The frame starts at 200 - 60 = 140 and its border ends at 146, so 143 is the middle of the
  // border.
  EXPECT_TRUE(Near(Pixel(143, 300), kBlue)) << "within the 6-pixel border";
  EXPECT_TRUE(Near(Pixel(400, 300), kYellow));
  // The point is 43 left of and 43 above the centre, about 61 away, outside the radius of 50 but
  // inside the 100 x 100 box.
  EXPECT_TRUE(Near(Pixel(357, 257), Background())) << "outside the circle, inside its box";
}

TEST_F(RendererTest, GradientRunsFromTheLookColourAtTheTopToTheGradientAtTheBottom) {
  AddSprite("fade", {270, 480}, 100, 200);
  Draw();
  // The sprite runs from y = 380 to 580, so y = 390 is 5% of the way down, about 13 of 255, and y
  // = 570 is 95%, about 242. The limits leave room for how the gradient is rounded.
  EXPECT_LT(Pixel(270, 390).r, 40);
  EXPECT_NEAR(Pixel(270, 480).r, 128, 8);
  EXPECT_GT(Pixel(270, 570).r, 215);
}

TEST_F(RendererTest, FillShowsOnlyItsPartOfTheSprite) {
  struct Case {
    Sprite::Fill fill;
    float amount;
    Vec2 shown, hidden;  // offsets from the sprite's centre (100 x 100 at 270, 480)
  };
  // Offsets grow downwards, as on screen. Horizontal 0.9 ends 40 right of the centre, between the
  // probes at 30 and 47; radial 0.75 goes clockwise from the top and leaves out the top left
  // quarter.
  const Case cases[] = {
      {Sprite::Fill::Horizontal, 0.5f, {-30, 0}, {30, 0}},
      {Sprite::Fill::Horizontal, 0.9f, {30, 30}, {47, 0}},
      {Sprite::Fill::Vertical, 0.5f, {0, 30}, {0, -30}},
      {Sprite::Fill::Radial, 0.25f, {25, -25}, {-25, -25}},
      {Sprite::Fill::Radial, 0.25f, {25, -25}, {25, 25}},
      {Sprite::Fill::Radial, 0.75f, {-25, 25}, {-25, -25}},
      {Sprite::Fill::Radial, 0.0f, {}, {0, 0}},
  };
  // One sprite serves all the cases, so a redraw also has to pick up a changed fill and not show
  // the previous one.
  Sprite* sprite = AddSprite("red", {270, 480}, 100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "fill " << static_cast<int>(c.fill) << " " << c.amount);
    sprite->fill = c.fill;
    sprite->fillAmount = c.amount;
    Draw();
    // An amount of 0 has no shown point, so only the hidden one is checked.
    if (c.amount > 0) {
      EXPECT_TRUE(Near(Pixel(270 + c.shown.x, 480 + c.shown.y), kRed));
    }
    EXPECT_TRUE(Near(Pixel(270 + c.hidden.x, 480 + c.hidden.y), Background()));
  }
}

TEST_F(RendererTest, AlphaOfPanelAndWidgetFadesTheSprite) {
  auto* panel = GameObject::Create("View", uiRoot_)->AddComponent<engine::Panel>();
  panel->alpha = 0.5f;
  AddSprite("white", {270, 480}, 100, 100, panel->gameObject());
  Draw();
  const Rgba bg = Background();
  // Half of white plus half of what lies behind, channel by channel.
  EXPECT_TRUE(Near(Pixel(270, 480), {(255 + bg.r) / 2, (255 + bg.g) / 2, (255 + bg.b) / 2}));
}

// Translucent shapes are kept as textures too: what shows is the shape blended once over what
// lies below, drawn once or again from the kept texture, faded or not.
TEST_F(RendererTest, ATranslucentShapeBlendsOnceOverWhatIsBelow) {
  const Rgba bg = Background();
  for (const char* look : {"glass", "glassfade", "glassrim"}) {
    SCOPED_TRACE(look);
    for (float alpha : {1.0f, 0.5f}) {
      auto* panel = GameObject::Create("View", uiRoot_)->AddComponent<engine::Panel>();
      panel->alpha = alpha;
      AddSprite(look, {270, 480}, 120, 120, panel->gameObject());
      // The second pass draws an unchanged scene, where a kept texture may be used; it has to give
      // the same colour as the first.
      for (int time = 0; time < 2; ++time) {
        Draw();
        // The looks have alpha 0x80, which is 128 of 255, about 0.5; a panel at 0.5 brings that
        // down to about 0.25. Blending twice would come out visibly redder than the expected
        // value.
        const float a = 128 / 255.0f * alpha;
        EXPECT_TRUE(Near(Pixel(270, 480),
                         {static_cast<int>(255 * a + bg.r * (1 - a)),
                          static_cast<int>(bg.g * (1 - a)), static_cast<int>(bg.b * (1 - a))}))
            << "alpha " << alpha << ", drawing " << time;
      }
      // Without this the shape would stay beneath the one of the next round and the blend would
      // count both.
      engine::Destroy(panel->gameObject());
    }
  }
}

// Red covers x 220 to 320 and the disc 250 to 350, so 290 lies in both and 340 in the disc alone.
// Red is created first yet has the higher depth; lowering it to 1, below the disc's 2, has to turn
// the order round on the next drawing.
TEST_F(RendererTest, LaterPanelDepthDrawsOverEarlierWhateverTheHierarchyOrder) {
  auto* top = GameObject::Create("Top", uiRoot_)->AddComponent<engine::Panel>();
  top->depth = 5;
  auto* bottom = GameObject::Create("Bottom", uiRoot_)->AddComponent<engine::Panel>();
  bottom->depth = 2;
  AddSprite("red", {270, 480}, 100, 100, top->gameObject());
  AddSprite("disc", {300, 480}, 100, 100, bottom->gameObject());
  Draw();
  EXPECT_TRUE(Near(Pixel(290, 480), kRed)) << "the deeper panel covers the overlap";
  EXPECT_TRUE(Near(Pixel(340, 480), kYellow));
  top->depth = 1;
  Draw();
  EXPECT_TRUE(Near(Pixel(290, 480), kYellow));
}

// The window spans x 170 to 370 and y 430 to 530, while the content, centred on it, spans 120 to
// 420 and 330 to 630. The two background probes therefore lie on the content and would be red
// without clipping.
TEST_F(RendererTest, ScrollViewClipsItsContentToItsWindow) {
  auto* view = AddWidget<engine::ScrollView>("List", {270, 480}, 200, 100);
  AddSprite("red", {0, 0}, 300, 300, view->gameObject());
  Draw();
  EXPECT_TRUE(Near(Pixel(270, 480), kRed));
  EXPECT_TRUE(Near(Pixel(365, 525), kRed)) << "just inside the window";
  EXPECT_TRUE(Near(Pixel(270, 540), Background())) << "below the window";
  EXPECT_TRUE(Near(Pixel(380, 480), Background())) << "right of the window";
}

TEST_F(RendererTest, PlainWidgetDrawsARectangleOnlyWithAColourOtherThanWhite) {
  AddWidget<engine::Widget>("Plain", {100, 100}, 80, 80);
  // White at half alpha is still white, so it counts as uncoloured and draws nothing.
  AddWidget<engine::Widget>("FadedWhite", {300, 100}, 80, 80)->color = {1, 1, 1, 0.5f};
  AddWidget<engine::Widget>("Dim", {270, 480}, 100, 100)->color = {0, 0, 0, 0.5f};
  AddWidget<engine::Button>("Button", {100, 700}, 80, 80)->color = {0, 0, 0, 1};
  Draw();
  EXPECT_TRUE(Near(Pixel(100, 100), Background()));
  EXPECT_TRUE(Near(Pixel(300, 100), Background()));
  const Rgba bg = Background();
  // Black at alpha 0.5 leaves half of each background channel.
  EXPECT_TRUE(Near(Pixel(270, 480), {bg.r / 2, bg.g / 2, bg.b / 2}));
  EXPECT_TRUE(Near(Pixel(100, 700), Background())) << "a button's colour is a tint, not a fill";
}

TEST_F(RendererTest, UnknownSpriteIsANeutralRectangleInItsColourLoggedOnce) {
  AddSprite("no_such_sprite", {100, 100}, 80, 80)->color = {0, 0, 1, 1};
  // Two sprites over two drawings meet the missing name four times, and the log may mention it
  // once.
  AddSprite("no_such_sprite", {300, 100}, 80, 80)->color = {0, 1, 0, 1};
  Draw();
  Draw();
  EXPECT_TRUE(Near(Pixel(100, 100), kBlue));
  EXPECT_TRUE(Near(Pixel(300, 100), kGreen));
  int mentions = 0;
  for (const engine::LogLine& line : engine_.log().lines())
    mentions += line.text.find("no_such_sprite") != std::string::npos ? 1 : 0;
  EXPECT_EQ(mentions, 1);
}

TEST_F(RendererTest, PressedButtonDarkensItsSprite) {
  Sprite* sprite = AddSprite("white", {270, 480}, 100, 100);
  auto* button = sprite->gameObject()->AddComponent<engine::Button>();
  // The button gets the sprite's size so that the press at the centre falls on it.
  button->width = button->height = 100;
  // The event waits in the queue until Draw steps the engine, which happens before rendering, so
  // the same picture already shows the press. The button then stays down until the Up is queued.
  engine_.input().QueuePointer({engine::PointerEvent::Kind::Down, {270, 480}});
  Draw();
  EXPECT_LT(Pixel(270, 480).r, 230);
  engine_.input().QueuePointer({engine::PointerEvent::Kind::Up, {270, 480}});
  Draw();
  EXPECT_TRUE(Near(Pixel(270, 480), {255, 255, 255}));
}

// After the quarter turn the 200 x 20 bar reaches 100 up and down and 10 to the sides, so (270,
// 560) is on it and (340, 480) is not. With the rotation reset and the width halved, it reaches 50
// to each side: 45 is on it, 75 and 90 are off.
TEST_F(RendererTest, TurnedAndScaledSpriteFollowsItsTransform) {
  Sprite* sprite = AddSprite("red", {270, 480}, 200, 20);
  sprite->transform().SetLocalRotation(engine::Quat::Euler({0, 0, 90}));
  Draw();
  EXPECT_TRUE(Near(Pixel(270, 560), kRed)) << "the long side now runs down the screen";
  EXPECT_TRUE(Near(Pixel(340, 480), Background()));
  sprite->transform().SetLocalRotation({});
  sprite->transform().SetLocalScale({0.5f, 1, 1});
  Draw();
  EXPECT_TRUE(Near(Pixel(360, 480), Background())) << "half as wide";
  EXPECT_TRUE(Near(Pixel(260 + 85, 480), Background()));
  EXPECT_TRUE(Near(Pixel(270 + 45, 480), kRed));
}

// ---- labels ------------------------------------------------------------------------------------

TEST_F(RendererTest, LabelAlignsItsTextWithinItsRectangle) {
  struct Case {
    engine::Label::Alignment align;
    bool inkLeft, inkRight;  // in the outer quarters of the label
  };
  const Case cases[] = {{engine::Label::Alignment::Left, true, false},
                        {engine::Label::Alignment::Center, false, false},
                        {engine::Label::Alignment::Right, false, true}};
  // The label spans x 70 to 470 and y 455 to 505, so its outer quarters are 70 to 170 and 370 to
  // 470. The text is short enough to stay out of both when centred.
  auto* label = AddWidget<engine::Label>("Label", {270, 480}, 400, 50);
  label->text = "Gold";
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    label->align = c.align;
    Draw();
    EXPECT_GT(InkIn(70, 455, 470, 505), 50) << "the text shows";
    EXPECT_EQ(InkIn(70, 455, 170, 505) > 0, c.inkLeft);
    EXPECT_EQ(InkIn(370, 455, 470, 505) > 0, c.inkRight);
  }
}

TEST_F(RendererTest, LabelOverflowKeepsLongTextInsideOrBreaksIt) {
  auto* label = AddWidget<engine::Label>("Label", {270, 480}, 200, 40);
  label->text = "A rather long line of text that cannot fit";
  label->overflow = engine::Label::Overflow::Shrink;
  Draw();
  EXPECT_GT(InkIn(170, 400, 370, 560), 50);
  // The label spans x 170 to 370; shrunk text may spill 2 pixels past either side.
  EXPECT_EQ(InkIn(0, 400, 168, 560) + InkIn(372, 400, 540, 560), 0) << "shrunk to the width";

  label->overflow = engine::Label::Overflow::Clamp;
  Draw();
  // A clamped text is cut exactly at the label's edges, so no margin is given here.
  EXPECT_EQ(InkIn(0, 400, 170, 560) + InkIn(370, 400, 540, 560), 0) << "cut at the sides";
  EXPECT_GT(InkIn(170, 460, 370, 500), 300) << "full size inside";

  label->overflow = engine::Label::Overflow::Wrap;
  Draw();
  EXPECT_EQ(InkIn(0, 300, 168, 660) + InkIn(372, 300, 540, 660), 0);
  // The label is 40 high, from 460 to 500, so ink above 455 and below 505 shows that wrapped lines
  // may run past its height.
  EXPECT_GT(InkIn(170, 300, 370, 455), 0) << "lines above the middle";
  EXPECT_GT(InkIn(170, 505, 370, 660), 0) << "and below it";
}

TEST_F(RendererTest, LabelTextTakesTheLabelColour) {
  // A label without a size still shows its text, around its position.
  auto* label = AddWidget<engine::Label>("Label", {270, 480}, 0, 0);
  label->text = "MMMM";
  // Large bold letters have strokes wide enough for pixels of pure label colour; thin ones would
  // be mostly edge pixels blended with the background.
  label->fontSize = 60;
  label->bold = true;
  label->color = {1, 0, 0, 1};
  Draw();
  int red = 0;
  for (int x = 200; x < 340; ++x)
    red += Near(Pixel(x, 480), kRed, 10) ? 1 : 0;
  EXPECT_GT(red, 10);
}

// ---- the world ---------------------------------------------------------------------------------

TEST_F(RendererTest, WorldShapesAreProjectedByTheMainCamera) {
  AddCamera();  // 48 pixels a unit, the origin at (270, 480)
  // The middle number is the height, which the top-down camera does not show. 4 by 2 units become
  // 192 by 96 pixels, so the edges are 96 and 48 from the centre.
  AddShape({0, 0, 0}, {4, 1, 2}, {1, 0, 0, 1});
  // The centre lands at (270 + 3 * 48, 480 - 5 * 48) = (414, 240) with a radius of 48; the last
  // probe, 44 off on both axes, is about 62 away and so outside the circle.
  AddShape({3, 0, 5}, {2, 1, 2}, {1, 1, 0, 1}, engine::ShapeRenderer::Shape::Sphere);
  Draw();
  EXPECT_TRUE(Near(Pixel(270, 480), kRed));
  EXPECT_TRUE(Near(Pixel(270 + 94, 480 + 46), kRed)) << "just inside a corner";
  EXPECT_TRUE(Near(Pixel(270 + 98, 480), Background()));
  EXPECT_TRUE(Near(Pixel(270 + 144, 480 - 240), kYellow)) << "+Z is up the screen";
  EXPECT_TRUE(Near(Pixel(270 + 144 + 44, 480 - 240 - 44), Background())) << "round";
}

TEST_F(RendererTest, TurnedAndScaledWorldShapeFollowsItsTransform) {
  AddCamera();
  engine::ShapeRenderer* bar = AddShape({0, 0, 0}, {4, 1, 1}, {1, 0, 0, 1});
  bar->transform().SetLocalRotation(engine::Quat::Euler({0, 90, 0}));  // its X along world -Z
  // The scale works on the shape's own Z before the turn, making it 4 by 2 units. Applied along
  // world Z after the turn it would give 8 by 1, and the probe 44 to the side would miss.
  bar->transform().SetLocalScale({1, 1, 2});
  Draw();
  // 4 units long down the screen, 2 units (48 pixels each) wide across it.
  EXPECT_TRUE(Near(Pixel(270, 480 + 90), kRed));
  EXPECT_TRUE(Near(Pixel(270 + 44, 480), kRed));
  EXPECT_TRUE(Near(Pixel(270 + 52, 480), Background()));
  EXPECT_TRUE(Near(Pixel(270 + 100, 480), Background()));
}

TEST_F(RendererTest, LargeWorldCircleIsRoundOnScreen) {
  AddCamera();
  AddShape({0, 0, 0}, {8, 1, 8}, {1, 1, 0, 1}, engine::ShapeRenderer::Shape::Sphere);
  Draw();
  // 192 pixels across the radius; a coarse polygon would cut the diagonal short by several.
  const int d = static_cast<int>(189 / std::sqrt(2.0f));
  // 189 / sqrt(2) is cut to 133, so the diagonal probes lie about 188 from the centre. A 12-sided
  // polygon with its corners on the circle comes in to about 185 between corners and would miss
  // them.
  for (const auto& [dx, dy] : {std::pair{d, d}, {-d, d}, {d, -d}, {-d, -d}, {189, 0}, {0, -189}})
    EXPECT_TRUE(Near(Pixel(270 + dx, 480 + dy), kYellow)) << dx << ", " << dy;
  // 139 on both axes is about 197 from the centre, just past the radius of 192.
  EXPECT_TRUE(Near(Pixel(270 + 139, 480 + 139), Background()));
}

TEST_F(RendererTest, TextOnAShapedObjectIsDrawnOnItsShape) {
  AddCamera();
  GameObject* piece = GameObject::Create("Piece");
  // At height 0.5 and 1 high, the piece has its top at 1.0. The plate below has its top at 0.95
  // but its centre at 0.9, above the piece's, so sorting by centres would put the plate on top.
  piece->transform().SetLocalPosition({0, 0.5f, 0});
  // The text comes first on the object and stands lower than the shape's top face: still on top.
  auto* text = piece->AddComponent<engine::TextMesh>();
  text->text = "8";
  text->size = 2;
  text->color = {1, 1, 0, 1};
  auto* shape = piece->AddComponent<engine::ShapeRenderer>();
  shape->size = {3, 1, 3};
  shape->color = {1, 0, 0, 1};
  AddShape({0, 0.9f, 0}, {6, 0.1f, 6}, {0, 0, 1, 1});  // lies lower than the piece's top
  Draw();
  int yellow = 0;
  for (int y = 440; y < 520; ++y) {
    for (int x = 240; x < 300; ++x)
      yellow += Near(Pixel(x, y), kYellow, 40) ? 1 : 0;
  }
  EXPECT_GT(yellow, 200);
  // The piece reaches 72 pixels from the centre and the plate 144, so 70 is still on the piece and
  // 100 on the plate alone.
  EXPECT_TRUE(Near(Pixel(270 + 70, 480 + 70), kRed)) << "the piece over the lower plate";
  EXPECT_TRUE(Near(Pixel(270 + 100, 480), kBlue));
}

TEST_F(RendererTest, HigherShapesCoverLowerOnesWhateverTheSceneOrder) {
  AddCamera();
  engine::ShapeRenderer* high = AddShape({0, 2, 0}, {2, 1, 2}, {1, 0, 0, 1});
  AddShape({0, 0, 0}, {4, 1, 4}, {0, 1, 0, 1});
  Draw();
  EXPECT_TRUE(Near(Pixel(270, 480), kRed));
  EXPECT_TRUE(Near(Pixel(270 + 70, 480), kGreen));
  // Moved under the larger shape, the small one is hidden entirely, though it is still first in
  // the scene.
  high->transform().SetLocalPosition({0, -2, 0});
  Draw();
  EXPECT_TRUE(Near(Pixel(270, 480), kGreen));
}

TEST_F(RendererTest, ShapeOutlineIsDrawnInPixelsInsideTheEdge) {
  AddCamera();
  engine::ShapeRenderer* shape = AddShape({0, 0, 0}, {2, 1, 2}, {1, 0, 0, 1});
  shape->outlineColor = {0, 0, 1, 1};
  shape->outlineWidth = 6;
  Draw();
  // The edge is 48 pixels out and the outline takes the 6 inside it, from 42 to 48: 45 is on it,
  // 40 is not. The width is in pixels and is not multiplied by the camera's 48 per unit.
  EXPECT_TRUE(Near(Pixel(270 + 45, 480), kBlue));
  EXPECT_TRUE(Near(Pixel(270 + 40, 480), kRed));
}

TEST_F(RendererTest, TextMeshStandsAtItsObjectInWorldSizedText) {
  AddCamera();
  GameObject* o = GameObject::Create("Level");
  o->transform().SetLocalPosition({-3, 1, -4});  // at (126, 672) on screen
  auto* text = o->AddComponent<engine::TextMesh>();
  text->text = "88";
  text->size = 1;  // 48 pixels
  text->color = {1, 1, 0, 1};
  Draw();
  // The box reaches 30 to the sides and 22 up and down from (126, 672), about the height of the
  // 48-pixel text.
  EXPECT_GT(InkIn(96, 650, 156, 694), 200);
  // These two areas lie above and to the right of the text; ink there would mean it was misplaced
  // or far too large.
  EXPECT_EQ(InkIn(0, 0, 540, 620), 0);
  EXPECT_EQ(InkIn(180, 0, 540, 960), 0);
}

TEST_F(RendererTest, WithoutAMainCameraTheWorldIsNotDrawnButTheUiIs) {
  AddShape({0, 0, 0}, {4, 1, 4}, {0, 1, 0, 1});
  AddSprite("red", {100, 100}, 50, 50);
  Draw();
  // The shape would cover this pixel if a camera were there.
  EXPECT_TRUE(Near(Pixel(270, 480), Background()));
  EXPECT_TRUE(Near(Pixel(100, 100), kRed));
}

TEST_F(RendererTest, InactiveAndDisabledThingsAreNotDrawn) {
  AddCamera();
  // Three ways of hiding are tried together: a disabled shape, an inactive object and a disabled
  // sprite. The camera is there so that the shape has no other reason to be missing.
  AddShape({0, 0, 0}, {4, 1, 4}, {0, 1, 0, 1})->SetEnabled(false);
  AddSprite("red", {100, 100}, 50, 50)->gameObject()->SetActive(false);
  AddSprite("red", {300, 100}, 50, 50)->SetEnabled(false);
  Draw();
  // Counts over the whole 540 x 960 screen, so a thing drawn in the wrong place is caught too.
  EXPECT_EQ(InkIn(0, 0, 540, 960), 0);
}

}  // namespace
}  // namespace mergefort::testing
