// Drawing the game's screen with the software renderer that screenshots use (and a window uses
// where there is no GPU): the main screen's HUD and board over a busy road, from the late-game
// save of LateGameSave.h some seconds into its stage. One iteration draws one frame; the game
// steps a frame between iterations, untimed, so that every frame shows the road as it moves.
// The frame is flushed to the surface (SDL batches drawing until then), not read back.
//
// Goal: at most 4 ms a frame, so that a machine without a GPU draws the game at 30 frames a
// second with most of each frame to spare.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "LateGameSave.h"
#include "app/GameSession.h"
#include "app/client/Offscreen.h"
#include "app/client/Renderer.h"
#include "battle/LevelManager.h"
#include "engine/Resources.h"

namespace {

constexpr double kIntoTheStage = 20;  // seconds: the road has filled and the runway fires
// Frames drawn a run: a fixed number, so that every run draws the same stretch of the road
// whatever its speed (timed, a faster renderer would draw more frames, further into the stage).
constexpr int kFrames = 300;

int ActiveChildren(const engine::GameObject* parent) {
  int n = 0;
  if (parent != nullptr) {
    for (const auto& child : parent->children())
      n += child->activeSelf();
  }
  return n;
}

void BM_GameScreenFrame(benchmark::State& state) {
  LateGameSave save;
  mergefort::client::TtfLibrary ttf;
  mergefort::client::OffscreenCanvas canvas;
  if (!save.ok() || !ttf.ok() || !canvas.ok()) {
    state.SkipWithError("no scratch folder, font library or canvas");
    return;
  }
  mergefort::GameSessionOptions options;
  options.dataDir = MERGEFORT_BUILD_DATA_DIR;
  options.saveDir = save.FreshCopy();
  options.seed = 3;
  options.fakeClockStartMs = LateGameSave::kClockMs;
  mergefort::GameSession session(std::move(options));
  if (!session.Boot().ok()) {
    state.SkipWithError("the game did not boot");
    return;
  }
  session.StepSeconds(kIntoTheStage);
  engine::Engine& engine = session.engine();
  mergefort::client::Renderer renderer(canvas.renderer());
  renderer.SetLooks(mergefort::client::SpriteLooks::Load(engine.resources(), engine.log()));
  long long blocks = 0, balls = 0, frames = 0;
  for (auto _ : state) {
    renderer.DrawFrame(engine);
    SDL_RenderFlush(canvas.renderer());
    state.PauseTiming();
    session.StepFrames(1);
    const mergefort::LevelManager& stage = *mergefort::LevelManager::instance;
    blocks += static_cast<long long>(stage.enemies.size());
    balls += ActiveChildren(stage.bulletParent.Get());
    ++frames;
    state.ResumeTiming();
  }
  state.counters["blocks"] = static_cast<double>(blocks) / static_cast<double>(frames);
  state.counters["balls"] = static_cast<double>(balls) / static_cast<double>(frames);
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

}  // namespace

BENCHMARK_MAIN();
