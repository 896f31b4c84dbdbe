/*
 * Runs the game in an SDL window. Play loops until the session ends: events go to Handle, the time
 * passed goes to Frame, and a delay fills the rest of the frame. Open works in a fixed order, with
 * the renderer and the optional recording made before StartSession, which uses both. When there is
 * a recording, input, steps, pauses and quitting go through it instead of straight to the session.
 */
#include "app/client/GameWindow.h"

#include <algorithm>
#include <ostream>

#include "app/client/SdlAudio.h"
#include "engine/Clock.h"
#include "engine/Resources.h"

namespace mergefort::client {

namespace {

constexpr const char* kTitle = "mergefort";
constexpr float kWindowMargin = 80;  // room for the desktop's panels and the title bar

std::string SdlError(const std::string& what) {
  return what + ": " + SDL_GetError();
}

// 540x960, or smaller with the same shape where the display is not tall enough.
SDL_Point StartSize() {
  SDL_Rect usable{};
  float scale = 1;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // With 1280x720 usable, the height decides: (720 - 80) / 960 is about 0.667, which gives a
    // window of about 360x640.
    scale = std::min({1.0f, (usable.w - kWindowMargin) / engine::kScreenWidth,
                      (usable.h - kWindowMargin) / engine::kScreenHeight});
    // Stops at 135x240, the same minimum that OpenWindow sets, even if the display is smaller than
    // that.
    scale = std::max(scale, 0.25f);
  }
  return {static_cast<int>(engine::kScreenWidth * scale),
          static_cast<int>(engine::kScreenHeight * scale)};
}

}  // namespace

Result<std::unique_ptr<GameWindow>> GameWindow::Open(const GameWindowOptions& options,
                                                     std::ostream& err) {
  // Constructing the window has already started the video and font libraries through its members,
  // so the next checks only look at the outcome. On any early return the unique_ptr takes down
  // whatever was built so far.
  std::unique_ptr<GameWindow> window(new GameWindow());
  if (!window->video_.ok())
    return Failure{SdlError("cannot start the video system")};
  if (!window->ttf_.ok())
    return Failure{std::string("cannot start the font library: ") + TTF_GetError()};
  if (Status s = window->OpenWindow(); !s.ok())
    return Failure{s.error()};
  if (!options.recordPath.empty()) {
    Result<std::unique_ptr<SessionRecording>> recording =
        SessionRecording::Create(options.recordPath);
    if (!recording.ok())
      return Failure{recording.error()};
    window->recording_ = std::move(recording.value());
  }
  if (Status s = window->StartSession(options, err); !s.ok())
    return Failure{s.error()};
  return window;
}

GameWindow::~GameWindow() = default;

Status GameWindow::OpenWindow() {
  const SDL_Point size = StartSize();
  window_.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                 size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_)
    return Failure{SdlError("cannot open a window")};
  SDL_SetWindowMinimumSize(window_.get(), static_cast<int>(engine::kScreenWidth / 4),
                           static_cast<int>(engine::kScreenHeight / 4));
  // Draw renders into a texture first, hence the target texture flag.
  sdl_.reset(SDL_CreateRenderer(
      window_.get(), -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
  if (!sdl_)  // no GPU driver: the software one draws the same picture, more slowly
    sdl_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!sdl_)
    return Failure{SdlError("cannot create a renderer for the window")};
  // The screen is scaled onto the window smoothly rather than in blocks.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // SDL takes up the scale hint when a texture is created, so setting it after this call would
  // leave the screen texture unaffected.
  screen_.reset(SDL_CreateTexture(sdl_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                  static_cast<int>(engine::kScreenWidth),
                                  static_cast<int>(engine::kScreenHeight)));
  if (!screen_)
    return Failure{SdlError("cannot create the screen texture")};
  // The Renderer gets a plain pointer; sdl_ is declared before it and so outlives it.
  renderer_ = std::make_unique<Renderer>(sdl_.get());
  return Done{};
}

Status GameWindow::StartSession(const GameWindowOptions& options, std::ostream& err) {
  const LaunchOptions& launch = options.launch;
  GameSessionOptions session;
  session.dataDir = launch.dataDir;
  session.saveDir = launch.saveDir;
  // A played game is a new game each time unless a seed is asked for.
  const int64_t now = engine::SystemClock().NowMs();
  session.seed = launch.seed.value_or(static_cast<uint64_t>(now));
  // Stays empty when no clock was asked for, unless a recording fills it in below. That start is
  // rounded down to a whole second: 1234567 becomes 1234000, and -1500 becomes -2000.
  session.fakeClockStartMs = launch.clockMs;
  session.scene = options.scene;
  session.openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
  // A recording replays on a script's fake clock, which starts at a whole second.
  if (recording_ && !session.fakeClockStartMs)
    session.fakeClockStartMs = now - (now % 1000 + 1000) % 1000;
  if (options.sound) {
    // Runs when the session asks for its audio, so both this window and err must still exist then.
    // If no device opens, the warning is printed, audio_ stays null and the game goes on without
    // sound.
    session.audio = [this, &err]() -> std::unique_ptr<engine::AudioBackend> {
      std::string error;
      std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Open(error);
      if (!backend)
        err << "[warning] " << error << "; playing without sound\n";
      audio_ = backend.get();
      return backend;
    };
  }
  session.logSink = engine::StreamSink(err, engine::LogLevel::Warning);
  session.platformScreens = true;
  // Both values are copied out because session is moved from before the recording needs them.
  const uint64_t seed = session.seed;
  const int64_t clockMs = session.fakeClockStartMs.value_or(now);
  session_ = std::make_unique<GameSession>(std::move(session));
  // Begin needs the session to exist, but comes before Boot so that the recording is already in
  // place while the game starts.
  if (recording_)
    recording_->Begin(*session_, seed, clockMs);
  if (Status booted = session_->Boot(); !booted.ok())
    return booted;
  engine::Engine& engine = session_->engine();
  // The looks are read through the engine's resources, so this has to wait until there is a
  // session.
  renderer_->SetLooks(SpriteLooks::Load(engine.resources(), engine.log()));
  return Done{};
}

// Mouse positions come in window units, which differ from pixels on a high-density display: a
// window 540 units wide may be 1080 pixels wide. Using drawBox for input would then put clicks in
// the wrong place.
Letterbox GameWindow::inputBox() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
}

Letterbox GameWindow::drawBox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_.get(), &w, &h);
  return Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
}

void GameWindow::Handle(const SDL_Event& event) {
  if (closed())
    return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  const Lifecycle step = input_.Handle(
      event, inputBox(), {static_cast<float>(w), static_cast<float>(h)}, inputTarget());
  // Input from this event is gathered before the switch acts, so that it comes ahead of a quit or
  // pause in the recording.
  if (recording_)
    recording_->Gather();
  switch (step) {
    case Lifecycle::Quit:
      if (recording_)
        recording_->Quit(*session_);
      else
        session_->Quit();
      break;
    case Lifecycle::Pause:
      Pause();
      break;
    case Lifecycle::Resume:
      Resume();
      break;
    case Lifecycle::None:
      break;
  }
}

engine::Input& GameWindow::inputTarget() {
  return recording_ ? recording_->input() : session_->engine().input();
}

void GameWindow::Pause() {
  // A second pause event does nothing, so the input is cancelled once for each pause.
  if (session_->paused())
    return;
  // Has to come before the session pauses. A recording then gathers what the cancelling produced
  // before it is told of the pause.
  input_.Cancel(inputTarget());
  if (recording_) {
    recording_->Gather();
    recording_->Pause(*session_);
  } else {
    session_->Pause();
  }
  if (audio_ != nullptr)
    audio_->SetPaused(true);
}

void GameWindow::Resume() {
  if (!session_->paused())
    return;
  if (recording_)
    recording_->Resume(*session_);
  else
    session_->Resume();
  if (audio_ != nullptr)
    audio_->SetPaused(false);
}

Status GameWindow::FinishRecording() {
  // With no recording there is nothing to write, which counts as success.
  return recording_ ? recording_->Finish() : Status{Done{}};
}

void GameWindow::Frame(double elapsed) {
  if (closed())
    return;
  if (!session_->paused()) {
    // A stall of 0.2 seconds moves the game on by 0.05, and a negative time counts as 0.
    const double step = std::clamp(elapsed, 0.0, kMaxFrameSeconds);
    if (recording_)
      recording_->Advance(*session_, step);
    else
      session_->Step(static_cast<float>(step));
    // The step itself can end the session, and then there is no frame to draw.
    if (closed())
      return;
  }
  // Also reached while paused, so the window is still repainted after a resize or when it was
  // covered.
  Draw();
}

void GameWindow::Draw() {
  SDL_SetRenderTarget(sdl_.get(), screen_.get());
  renderer_->DrawFrame(session_->engine());
  SDL_SetRenderTarget(sdl_.get(), nullptr);
  // A clip rectangle still set on the window would cut off part of the copied screen.
  SDL_RenderSetClipRect(sdl_.get(), nullptr);
  SDL_SetRenderDrawColor(sdl_.get(), 0, 0, 0, 255);  // the bars
  SDL_RenderClear(sdl_.get());
  const engine::Rect r = drawBox().Window();
  const SDL_FRect dst{r.x, r.y, r.w, r.h};
  SDL_RenderCopyF(sdl_.get(), screen_.get(), nullptr, &dst);
  SDL_RenderPresent(sdl_.get());
}

int FramesPerSecond(const LaunchOptions& launch, const engine::Engine& engine) {
  if (launch.framesPerSecond)
    return *launch.framesPerSecond;
  // A rate of zero or less means the game has set none. Play divides by the result, so it must not
  // be passed on as it is.
  return engine.targetFrameRate > 0 ? engine.targetFrameRate : kStartFramesPerSecond;
}

int Play(const PlayRequest& request, std::ostream& err) {
  Result<std::unique_ptr<GameWindow>> opened =
      GameWindow::Open({request.launch, true, request.recordPath}, err);
  if (!opened.ok()) {
    err << "mergefort play: " << opened.error() << "\n";
    return 1;
  }
  GameWindow& window = *opened.value();
  constexpr int kIdleWaitMs = 250;  // a paused game only wakes for events
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!window.closed()) {
    SDL_Event event;
    // While paused, the loop sleeps here for up to 250 ms rather than spinning. One event ends the
    // wait, and the loop below takes the rest of the queue.
    if (window.session().paused() && SDL_WaitEventTimeout(&event, kIdleWaitMs) == 1)
      window.Handle(event);
    // closed() is asked again before each event because the one just handled may have quit the
    // game.
    while (!window.closed() && SDL_PollEvent(&event) == 1)
      window.Handle(event);
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - last) / ticksPerSecond;
    // Taken before drawing and the delay, so both count towards the next frame's time. It also
    // moves on while paused, so a resumed game does not get the whole pause as one step.
    last = now;
    window.Frame(elapsed);
    if (window.closed())
      break;
    // Worked out anew on each turn, since the game may change its rate while running.
    const double goal = 1.0 / FramesPerSecond(request.launch, window.session().engine());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
    // At 30 frames a second the goal is 33.3 ms; if the frame took 10 ms, the delay is 23 ms, with
    // the fraction dropped.
    if (spent < goal)
      SDL_Delay(static_cast<Uint32>((goal - spent) * 1000));
  }
  int exit = 0;
  if (Status recorded = window.FinishRecording(); !recorded.ok()) {
    err << "mergefort play: " << recorded.error() << "\n";
    exit = 1;
  }
  // The session object outlives the end of the game, so its save writes can still be asked about.
  // This problem and a failed recording are both reported, and either one makes the exit code 1.
  if (const std::string problem = window.session().saveWrites().Problem(); !problem.empty()) {
    err << "mergefort play: " << problem << "\n";
    exit = 1;
  }
  return exit;
}

}  // namespace mergefort::client
