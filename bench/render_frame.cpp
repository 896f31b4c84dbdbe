// Drawing one frame of a busy screen offscreen, with the software renderer screenshots use: a
// board of 40 shapes with level texts and a view of sprites and labels. The window draws the same
// frame on the GPU where there is one, so this is the slow bound; the goal is a frame well under
// 16 ms, so that even a machine without a GPU plays at 60 frames a second.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/client/Offscreen.h"
#include "app/client/Renderer.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Panel.h"
#include "engine/ShapeRenderer.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"

namespace {

const char* kLooks = R"({
  "cell": {"shape": "roundrect", "color": "#8d6e4a", "border": "#5a4028", "borderWidth": 3},
  "btn": {"shape": "roundrect", "color": "#6fd36a", "gradient": "#3ea23a", "border": "#2a6e27",
          "borderWidth": 3, "radius": 16},
  "coin": {"shape": "circle", "color": "#ffd54a", "border": "#b8741a", "borderWidth": 2,
           "text": "$", "textColor": "#8a5a10"}
})";

struct Screen {
  engine::Engine engine{engine::EngineConfig{}};
  mergefort::client::TtfLibrary ttf;
  mergefort::client::OffscreenCanvas canvas;
  mergefort::client::Renderer renderer{canvas.renderer()};

  Screen(int sprites, int labels) {
    renderer.SetLooks(
        mergefort::client::SpriteLooks::Parse(nlohmann::json::parse(kLooks), engine.log()));
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetLocalPosition({0, 20, 0});
    camera->transform().SetLocalRotation(engine::Quat::Euler({90, 0, 0}));
    camera->AddComponent<engine::Camera>()->orthographicSize = 10;
    for (int i = 0; i < 40; ++i) {
      engine::GameObject* piece = engine::GameObject::Create("piece");
      piece->transform().SetLocalPosition(
          {static_cast<float>(i % 5) * 2 - 4, 0.5f, static_cast<float>(i / 5) * 1.5f - 8});
      auto* shape = piece->AddComponent<engine::ShapeRenderer>();
      shape->shape = engine::ShapeRenderer::Shape::Cylinder;
      shape->outlineWidth = 2;
      auto* text = piece->AddComponent<engine::TextMesh>();
      text->text = std::to_string(i % 12 + 1);
      text->size = 0.6f;
    }
    engine::GameObject* view = engine::GameObject::Create("View");
    view->AddComponent<engine::Panel>()->depth = 1;
    for (int i = 0; i < sprites; ++i) {
      engine::GameObject* o = engine::GameObject::Create("sprite", view);
      o->transform().SetLocalPosition(
          {static_cast<float>(40 + i % 8 * 64), static_cast<float>(40 + i / 8 * 64), 0});
      auto* sprite = o->AddComponent<engine::Sprite>();
      sprite->spriteName = i % 3 == 0 ? "coin" : i % 3 == 1 ? "btn" : "cell";
      sprite->width = sprite->height = 56;
    }
    for (int i = 0; i < labels; ++i) {
      engine::GameObject* o = engine::GameObject::Create("label", view);
      o->transform().SetLocalPosition({270, static_cast<float>(30 + i * 36), 0});
      auto* label = o->AddComponent<engine::Label>();
      label->text = "Gold " + std::to_string(1000 + i * 37);
      label->fontSize = 28;
      label->width = 300;
      label->height = 36;
    }
    engine.Step(1 / 30.0f);
  }
};

void BM_RenderFrame(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    screen.renderer.DrawFrame(screen.engine);
    benchmark::DoNotOptimize(screen.canvas.Read().rgba.data());
  }
}
BENCHMARK(BM_RenderFrame)->Args({0, 0})->Args({64, 24})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
