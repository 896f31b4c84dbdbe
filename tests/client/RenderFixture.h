// A small scene drawn offscreen: an engine with a top-down camera, the renderer over a software
// canvas, helpers to place widgets and world shapes, and the drawn pixels to read back.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/client/Offscreen.h"
#include "app/client/Renderer.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/ShapeRenderer.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "support/TestEngine.h"

namespace mergefort::testing {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline Rgba ToRgba(engine::Color c) {
  auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Within `tolerance` per channel: blending and edge rules may round either way.
inline ::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected,
                                       int tolerance = 3) {
  if (std::abs(actual.r - expected.r) <= tolerance &&
      std::abs(actual.g - expected.g) <= tolerance && std::abs(actual.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not " << expected;
}

// Looks the tests draw with: plain colours, so that pixels can be predicted.
inline const char* kTestLooks = R"({
  "red":    {"shape": "rect", "color": "#ff0000"},
  "white":  {"shape": "rect", "color": "#ffffff"},
  "framed": {"shape": "rect", "color": "#00ff00", "border": "#0000ff", "borderWidth": 6},
  "disc":   {"shape": "circle", "color": "#ffff00"},
  "fade":   {"shape": "rect", "color": "#000000", "gradient": "#ffffff"},
  "glass":  {"shape": "roundrect", "color": "#ff000080", "radius": 10},
  "glassfade": {"shape": "roundrect", "color": "#ff000080", "gradient": "#ff000080", "radius": 10},
  "glassrim": {"shape": "roundrect", "color": "#ff000080", "border": "#0000ff", "borderWidth": 6,
               "radius": 10}
})";

class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() {
    renderer_.SetLooks(
        client::SpriteLooks::Parse(nlohmann::json::parse(kTestLooks), engine_.log()));
    uiRoot_ = engine::GameObject::Create("UI Root");
  }

  // The game's camera: 20 units up, looking down, 10 units from the centre to the top edge, so
  // one world unit is 48 pixels and the world origin is at the screen's centre (270, 480).
  engine::Camera* AddCamera() {
    engine::GameObject* o = engine::GameObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetLocalPosition({0, 20, 0});
    o->transform().SetLocalRotation(engine::Quat::Euler({90, 0, 0}));
    auto* camera = o->AddComponent<engine::Camera>();
    camera->orthographicSize = 10;
    return camera;
  }

  template <class T>
  T* AddWidget(const std::string& name, engine::Vec2 centre, float w, float h,
               engine::GameObject* parent = nullptr) {
    engine::GameObject* o = engine::GameObject::Create(name, parent != nullptr ? parent : uiRoot_);
    o->transform().SetLocalPosition({centre.x, centre.y, 0});
    T* widget = o->AddComponent<T>();
    widget->width = w;
    widget->height = h;
    return widget;
  }

  engine::Sprite* AddSprite(const std::string& look, engine::Vec2 centre, float w, float h,
                            engine::GameObject* parent = nullptr) {
    auto* sprite = AddWidget<engine::Sprite>(look, centre, w, h, parent);
    sprite->spriteName = look;
    return sprite;
  }

  engine::ShapeRenderer* AddShape(
      engine::Vec3 position, engine::Vec3 size, engine::Color color,
      engine::ShapeRenderer::Shape shape = engine::ShapeRenderer::Shape::Box) {
    engine::GameObject* o = engine::GameObject::Create("Shape");
    o->transform().SetLocalPosition(position);
    auto* renderer = o->AddComponent<engine::ShapeRenderer>();
    renderer->shape = shape;
    renderer->size = size;
    renderer->color = color;
    return renderer;
  }

  // Draws the scene (after one frame, so that start hooks ran) and keeps the picture.
  void Draw() {
    engine_.Step(1 / 30.0f);
    renderer_.DrawFrame(engine_);
    image_ = canvas_.Read();
  }

  Rgba Pixel(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * image_.width + x) * 4;
    return {image_.rgba[i], image_.rgba[i + 1], image_.rgba[i + 2], image_.rgba[i + 3]};
  }
  static Rgba Background() { return ToRgba(client::Renderer::kBackground); }
  // Pixels in a rectangle that differ from the background.
  int InkIn(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(y1, image_.height); ++y) {
      for (int x = std::max(0, x0); x < std::min(x1, image_.width); ++x)
        count += Near(Pixel(x, y), Background(), 8) ? 0 : 1;
    }
    return count;
  }

  TestEngine engine_;
  client::TtfLibrary ttf_;
  client::OffscreenCanvas canvas_;
  client::Renderer renderer_{canvas_.renderer()};
  engine::GameObject* uiRoot_ = nullptr;
  Image image_;
};

}  // namespace mergefort::testing
