// The scene walk as a painter receives it: what is handed over, in which order and under which
// clip — what the desktop and the page's canvas both paint.
#include "app/client/SceneWalk.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/ShapeRenderer.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "support/TestEngine.h"

namespace mergefort::testing {
namespace {

// Writes each call as one line, so that a frame reads as a list.
class RecordingPainter : public client::ScenePainter {
 public:
  // Calls are kept in the order they arrive. Tests compare this list whole or by its size, so an
  // extra or missing call fails them as well as a wrong one.
  std::vector<std::string> calls;

  void Clear(engine::Color) override { calls.push_back("clear"); }
  // A bare "clip" stands for no clip rectangle, so lifting a clip is recorded as well as setting
  // one.
  void SetClip(const std::optional<engine::Rect>& clip) override {
    std::ostringstream out;
    out << "clip";
    if (clip)
      out << " " << clip->x << " " << clip->y << " " << clip->w << " " << clip->h;
    calls.push_back(out.str());
  }
  // The unnamed arguments, the fill kind among them, are not recorded: a half-filled shape reads
  // the same as a full one.
  void PaintShape(const client::ShapeStyle& style, engine::Vec2 size, const client::Pose& pose,
                  float alpha, std::optional<client::FillKind>, float, int) override {
    std::ostringstream out;
    out << "shape " << size.x << "x" << size.y << " at " << pose.centre.x << "," << pose.centre.y
        << " red " << style.fill.r << " alpha " << alpha;
    calls.push_back(out.str());
  }
  void PaintWorldShape(const client::ShapeStyle& style, engine::Vec2 size, const client::Pose& pose,
                       const std::function<engine::Vec2(engine::Vec2)>& onScreen) override {
    // The projection is a function, so it is sampled at one corner, half the size away from the
    // centre. For 48x48 at 318,480 that asks for the offset 24,24 and gives 342,504.
    const engine::Vec2 corner = onScreen({size.x / 2, size.y / 2});
    std::ostringstream out;
    out << "world " << size.x << "x" << size.y << " at " << pose.centre.x << "," << pose.centre.y
        << " corner " << corner.x << "," << corner.y << " red " << style.fill.r;
    calls.push_back(out.str());
  }
  void PaintMesh(const client::Mesh& mesh) override {
    calls.push_back("mesh " + std::to_string(mesh.size()));
  }
  void PaintText(const std::string& text, const client::TextStyle& style, engine::Vec2 centre,
                 engine::Vec2, float, engine::Color) override {
    std::ostringstream out;
    out << "text " << text << " size " << style.size << " at " << centre.x << "," << centre.y;
    calls.push_back(out.str());
  }
  float MeasureText(const std::string& text, int size, bool) override {
    // The product is turned into a float before it is halved, so an odd product keeps its half:
    // one character at size 21 measures 10.5. The length counts bytes, so this holds for ASCII
    // text.
    return static_cast<float>(text.size() * size) / 2;  // half a size per character
  }
};

// Both looks have full red, which is why widgets are recorded with "red 1". Only the coin has a
// glyph, so it alone adds a text call.
const char* kLooks = R"({
  "red":  {"shape": "rect", "color": "#ff0000"},
  "coin": {"shape": "circle", "color": "#ffd54a", "text": "$"}
})";

class SceneWalkTest : public ::testing::Test {
 protected:
  SceneWalkTest() {
    walk_.SetLooks(client::SpriteLooks::Parse(nlohmann::json::parse(kLooks), engine_.log()));
    uiRoot_ = engine::GameObject::Create("UI Root");
  }

  // Puts the camera 20 units up, turned to look straight down, so a world position's y is its
  // height and does not move it on screen. An orthographic size of 10 shows 20 units over the 960
  // pixels of screen height, hence 48 a unit. Without this call a frame has no world part.
  void AddCamera() {
    engine::GameObject* o = engine::GameObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetLocalPosition({0, 20, 0});
    o->transform().SetLocalRotation(engine::Quat::Euler({90, 0, 0}));
    o->AddComponent<engine::Camera>()->orthographicSize = 10;  // 48 pixels a unit
  }

  engine::ShapeRenderer* AddShape(const std::string& name, engine::Vec3 position, float red) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform().SetLocalPosition(position);
    auto* shape = o->AddComponent<engine::ShapeRenderer>();
    // Seen from above, the x and z sizes make the footprint, 48x48 pixels; the 0.5 is height and
    // does not show. Callers pass reds such as 0.25, which a float holds exactly, so they print
    // without rounding.
    shape->size = {1, 0.5f, 1};
    shape->color = {red, 0, 0, 1};
    return shape;
  }

  engine::Sprite* AddSprite(const std::string& look, engine::Vec2 centre,
                            engine::GameObject* parent = nullptr) {
    // The look's name also names the object. Without a parent the sprite hangs under the UI root,
    // where its position is in screen pixels.
    engine::GameObject* o = engine::GameObject::Create(look, parent != nullptr ? parent : uiRoot_);
    o->transform().SetLocalPosition({centre.x, centre.y, 0});
    auto* sprite = o->AddComponent<engine::Sprite>();
    sprite->spriteName = look;
    sprite->width = sprite->height = 40;
    return sprite;
  }

  // Steps the engine before walking, so changes a test has just made are in the frame. The painter
  // is new each time, but walk_ is the same one, so whatever it keeps between frames is tested
  // too.
  std::vector<std::string> Frame() {
    engine_.Step(1 / 30.0f);
    RecordingPainter painter;
    walk_.Walk(engine_, painter);
    return painter.calls;
  }

  // The engine is declared before the walk, so it is built first and destroyed last.
  TestEngine engine_;
  client::SceneWalk walk_;
  engine::GameObject* uiRoot_ = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(SceneWalkTest, AFrameIsTheBackgroundThenTheWorldLowestFirstThenTheWidgets) {
  AddCamera();
  AddSprite("red", {100, 200});
  AddShape("high", {0, 2, 0}, 0.75f);
  engine::ShapeRenderer* low = AddShape("low", {1, 0, 0}, 0.25f);
  auto* level = low->gameObject()->AddComponent<engine::TextMesh>();
  level->text = "7";
  level->size = 0.5f;
  EXPECT_EQ(Frame(),
            (Calls{"clear", "world 48x48 at 318,480 corner 342,504 red 0.25",
                   "text 7 size 24 at 318,480", "world 48x48 at 270,480 corner 294,504 red 0.75",
                   "clip", "shape 40x40 at 100,200 red 1 alpha 1", "clip"}));
}

TEST_F(SceneWalkTest, TheWorldOfEachFrameIsWhatIsActiveInThatFrame) {
  AddCamera();
  engine::ShapeRenderer* first = AddShape("first", {0, 0, 0}, 0.25f);
  AddShape("second", {1, 0, 0}, 0.5f);
  // The four calls are the clear, two shapes and the closing clip; hiding one shape leaves three.
  EXPECT_EQ(Frame().size(), 4u);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Frame(), (Calls{"clear", "world 48x48 at 318,480 corner 342,504 red 0.5", "clip"}));
  first->gameObject()->SetActive(true);
  EXPECT_EQ(Frame().size(), 4u);
}

TEST_F(SceneWalkTest, AnEmptiedFillShowsNeitherItsShapeNorItsGlyph) {
  engine::Sprite* coin = AddSprite("coin", {100, 100});
  coin->fill = engine::Sprite::Fill::Radial;
  coin->fillAmount = 0;
  // The widget's clip is still set although nothing is painted under it; the second "clip" is the
  // one that closes the frame.
  EXPECT_EQ(Frame(), (Calls{"clear", "clip", "clip"}));
  coin->fillAmount = 0.5f;
  // The glyph fits: one character of 22 pixels' size is 11 pixels wide, within 85 % of 40.
  EXPECT_EQ(Frame(), (Calls{"clear", "clip", "shape 40x40 at 100,100 red 1 alpha 1",
                            "text $ size 22 at 100,100", "clip"}));
}

TEST_F(SceneWalkTest, ALabelShrinksToItsWidthAndIsClippedToItsScrollView) {
  engine::GameObject* view = engine::GameObject::Create("View", uiRoot_);
  view->transform().SetLocalPosition({270, 480, 0});
  auto* scroll = view->AddComponent<engine::ScrollView>();
  scroll->width = 200;
  scroll->height = 100;
  engine::GameObject* o = engine::GameObject::Create("Label", view);
  auto* label = o->AddComponent<engine::Label>();
  label->text = "0123456789";  // 10 characters: 100 pixels wide at size 20
  label->fontSize = 20;
  label->width = 50;
  label->height = 30;
  label->overflow = engine::Label::Overflow::Shrink;
  // The label needs 100 pixels at size 20 and has 50, so its size halves to 10. The view is
  // centred on 270,480 and measures 200x100, so its clip starts at 270 - 100 = 170 and 480 - 50 =
  // 430.
  EXPECT_EQ(Frame(), (Calls{"clear", "clip", "clip 170 430 200 100",
                            "text 0123456789 size 10 at 270,480", "clip 170 430 200 100", "clip"}));
}

}  // namespace
}  // namespace mergefort::testing
