/*
 * Runs a game headless up to the wanted moment, draws its screen once into an offscreen canvas and
 * writes that as a PNG, returning 0 or 1. Fonts and canvas are set up before the game runs, so a
 * failure there costs no script run. Once the runner exists, every way out goes through its
 * Finish.
 */
#include "app/client/Screenshot.h"

#include <ostream>

#include "app/RatingDialog.h"
#include "app/VideoOverlay.h"
#include "app/client/Offscreen.h"
#include "app/client/Renderer.h"
#include "app/script/ScriptRunner.h"
#include "engine/Clock.h"
#include "engine/Resources.h"

namespace mergefort::client {

namespace {

constexpr int kExitFailure = 1;

int Fail(std::ostream& err, const std::string& message) {
  err << "mergefort screenshot: " << message << "\n";
  return kExitFailure;
}

// A screen only shows what the start-up sequence laid out: a game that has not run a frame yet
// runs long enough for that sequence and the opening animations of its first screen.
constexpr double kStartUpSeconds = 1;

Status ReadyToDraw(script::ScriptRunner& runner) {
  if (runner.session() == nullptr) {
    const script::Script start{{{0, script::Start{}}}};
    const script::RunOutcome outcome = runner.Run(start);
    // The message loses everything up to its first space. Without a space, find gives npos, and
    // adding 1 wraps to 0, which keeps the message whole.
    if (outcome.exitCode != 0)
      return Failure{outcome.message.substr(outcome.message.find(' ') + 1)};
  }
  GameSession& session = *runner.session();
  // A game that has already run a frame is drawn as the script left it, and a paused one is not
  // moved on.
  if (session.engine().time().frameCount == 0 && !session.paused())
    session.StepSeconds(kStartUpSeconds);
  // Checked after the stepping, because those frames can end the game too.
  if (session.ended())
    return Failure{"the game quit before its screen could be drawn"};
  return Done{};
}

}  // namespace

int TakeScreenshot(const ScreenshotRequest& request, std::ostream& out, std::ostream& err) {
  const TtfLibrary ttf;
  if (!ttf.ok())
    return Fail(err, std::string("cannot start the font library: ") + TTF_GetError());
  OffscreenCanvas canvas;
  if (!canvas.ok())
    return Fail(err, canvas.error());

  script::RunnerOptions options =
      script::HeadlessRunnerOptions(request.launch, engine::SystemClock().NowMs());
  options.out = &out;
  options.logSink = engine::StreamSink(err, engine::LogLevel::Warning);
  script::ScriptRunner runner(std::move(options));
  if (request.script) {
    const script::RunOutcome outcome = runner.Run(*request.script);
    if (outcome.exitCode != 0) {
      runner.Finish();
      return Fail(err, request.scriptName + ":" + outcome.message);
    }
  }
  if (Status ready = ReadyToDraw(runner); !ready.ok()) {
    runner.Finish();
    return Fail(err, ready.error());
  }
  engine::Engine& engine = runner.session()->engine();
  // The picture shows what a player would see.
  SyncRatingDialog(engine);
  SyncVideoOverlay(engine);
  // Declared after the canvas it draws through, so it is destroyed first.
  Renderer renderer(canvas.renderer());
  renderer.SetLooks(SpriteLooks::Load(engine.resources(), engine.log()));
  renderer.DrawFrame(engine);
  // The result is looked at only after Finish, so a failed picture still closes the session. Save
  // problems are asked for after Finish as well, to cover writes up to the end.
  const Status written = WritePng(request.outPath, canvas.Read());
  runner.Finish();
  if (!written.ok())
    return Fail(err, written.error());
  if (const std::string problem = runner.saveWrites().Problem(); !problem.empty())
    return Fail(err, problem);
  return 0;
}

}  // namespace mergefort::client
