/*
 * Runs a session from construction to teardown. The constructor makes the engine current and
 * builds its services; Step then drives them in a fixed order on shared time. Components enter
 * through the start queue and the update list, and destroyed objects wait in the graveyard until
 * the frame ends. The destructor runs the destroy hooks while the services still exist, then the
 * session resets, and hands currency back to the previous engine.
 */
#include "engine/Engine.h"

#include <cassert>
#include <utility>

#include "engine/Audio.h"
#include "engine/DelayedCalls.h"
#include "engine/Guarded.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/RegisterEngineComponents.h"
#include "engine/Resources.h"
#include "engine/Routines.h"
#include "engine/Scenes.h"
#include "engine/Tweens.h"
#include "engine/Ui.h"
#include "engine/WebAddress.h"

namespace engine {

namespace {
Engine* current = nullptr;
// Built on first use, so a reset can be registered even during static initialisation.
std::vector<std::function<void()>>& SessionResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

Engine::Engine(EngineConfig config)
    : clock_(config.clock ? std::move(config.clock) : std::make_unique<SystemClock>()),
      random_(config.seed),
      version_(std::move(config.version)),
      saveDir_(config.saveDir),
      openUrl_(std::move(config.openUrl)) {
  // Engines nest like a stack: the destructor puts this one back, so the inner engine must go
  // first.
  previous_ = current;
  current = this;
  root_ = GameObject::CreateDetached("<root>");
  root_->isRoot_ = true;
  // Set by hand, since the root has no parent to take it from; children created under it read this
  // flag to become active.
  root_->activeInHierarchy_ = true;
  routines_ = std::make_unique<Routines>(*this);
  delayed_ = std::make_unique<DelayedCalls>(*this);
  tweens_ = std::make_unique<Tweens>(*this);
  physics_ = std::make_unique<Physics>(*this);
  ui_ = std::make_unique<Ui>(*this);
  resources_ = std::make_unique<Resources>(std::move(config.dataDir), log_);
  audio_ = std::make_unique<Audio>(std::move(config.audio), *resources_, time_, log_);
  prefs_ = std::make_unique<Prefs>(std::move(config.saveDir), log_, config.autosave);
  scenes_ = std::make_unique<Scenes>(*this);
  RegisterEngineComponents(resources_->components());
}

Engine::~Engine() {
  // A copy, because Destroy takes each child out of the root's own list.
  auto children = root_->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    (*it)->Destroy();
  graveyard_.clear();
  // After the destroy hooks, so that preferences they write are saved too.
  prefs_->Flush();
  // A reset may register another one (a destructor that touches an instance already reset makes
  // it again): run in rounds over a taken list until none is left.
  while (!SessionResets().empty()) {
    auto resets = std::exchange(SessionResets(), {});
    for (auto it = resets.rbegin(); it != resets.rend(); ++it)
      (*it)();
  }
  // Subsystems go before the scene root so that nothing they hold outlives the engine.
  scenes_.reset();
  ui_.reset();
  physics_.reset();
  tweens_.reset();
  delayed_.reset();
  routines_.reset();
  // Last, so that destructors run by the resets above still find this engine through Get.
  current = previous_;
}

Engine& Engine::Get() {
  assert(current != nullptr && "no engine is running");
  return *current;
}

Engine* Engine::TryGet() {
  return current;
}

void Engine::OnSessionEnd(std::function<void()> reset) {
  SessionResets().push_back(std::move(reset));
}

void Engine::Step(float dt) {
  time_.unscaledDeltaTime = dt;
  // With dt 0.02 and timeScale 0.5, time gains 0.01 and unscaledTime 0.02. At timeScale 0 audio
  // and physics are handed a zero step, while preferences still see time pass.
  time_.deltaTime = dt * time_.timeScale;
  time_.unscaledTime += dt;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  clock_->Advance(dt);

  input_.BeginFrame();
  RunStartPhase();
  RunUpdatePhase();
  routines_->Tick();
  delayed_->Tick();
  tweens_->Tick();
  audio_->Tick(time_.deltaTime);
  physics_->Step(time_.deltaTime);
  scenes_->Tick();
  prefs_->Tick(time_.unscaledTime);
  input_.EndFrame();
  // Swapped out before clearing: a destructor that hands over another object adds it to the new
  // list, not to the one being emptied, and that object lives until the end of the next frame.
  auto dead = std::exchange(graveyard_, std::move(spareGraveyard_));
  graveyard_.clear();
  dead.clear();
  spareGraveyard_ = std::move(dead);
}

bool Engine::OpenURL(std::string_view url) {
  if (!IsHttpsAddress(url)) {
    log_.Error("refused to open \"" + std::string(url.substr(0, 200)) +
               "\": only https addresses of plain characters are opened");
    return false;
  }
  // Recorded before the browser is asked, so the list also holds addresses it failed to open, but
  // no refused ones.
  openedUrls_.emplace_back(url);
  if (!openUrl_) {
    log_.Info("open in the browser: " + std::string(url));
    return true;
  }
  const bool opened = openUrl_(std::string(url));
  if (!opened)
    log_.Warning("the browser could not open " + std::string(url));
  return opened;
}

void Engine::RunStartPhase() {
  // Starts queued by these hooks wait for the next frame: they go to the list's spare memory.
  auto pending = std::exchange(pendingStart_, std::move(spareStart_));
  pendingStart_.clear();
  for (auto& weak : pending) {
    auto c = weak.lock();
    // A component switched off before its turn is skipped and queued again when it next becomes
    // active. One switched off and on again may be queued twice; started_ drops the second entry.
    if (!c || !c->active_ || c->started_)
      continue;
    // Set before the call, so Start runs once however it ends.
    c->started_ = true;
    RunGuarded(log_, "Start", c->gameObject(), [&c] { c->Start(); });
  }
  pending.clear();
  spareStart_ = std::move(pending);
}

void Engine::RunUpdatePhase() {
  const size_t count = updaters_.size();  // components added during the phase wait for the next
  // By index, because a hook may register a component and make the list reallocate. Unregistering
  // only empties a slot, so no entry shifts and none is skipped.
  for (size_t i = 0; i < count; ++i) {
    Component* c = updaters_[i];
    if (c != nullptr && c->started_)
      RunGuarded(log_, "Update", c->gameObject(), [c] { c->Update(); });
  }
  if (std::find(updaters_.begin(), updaters_.end(), nullptr) == updaters_.end())
    return;
  // Closing the gaps moves entries, so every slot number is written anew: in [A, none, B], B goes
  // from slot 2 to 1. A stale number would make UnregisterUpdate empty another component's slot.
  std::erase(updaters_, nullptr);
  for (size_t i = 0; i < updaters_.size(); ++i)
    updaters_[i]->updateSlot_ = static_cast<int>(i);
}

void Engine::RegisterUpdate(Component& c) {
  if (c.updateSlot_ >= 0)
    return;
  c.updateSlot_ = static_cast<int>(updaters_.size());
  updaters_.push_back(&c);
}

void Engine::UnregisterUpdate(Component& c) {
  if (c.updateSlot_ < 0)
    return;
  updaters_[static_cast<size_t>(c.updateSlot_)] = nullptr;
  c.updateSlot_ = -1;
}

// Called after OnDestroy, so routines and delayed calls which that hook started for the component
// are dropped as well.
void Engine::ComponentDestroyed(Component& c) {
  UnregisterUpdate(c);
  routines_->StopAllOf(c);
  delayed_->CancelAllOf(c);
}

// A shared_ptr<void> still deletes through the original type, so objects and components can share
// one list.
void Engine::KeepUntilEndOfFrame(std::shared_ptr<void> object) {
  graveyard_.push_back(std::move(object));
}

// Collects first and calls afterwards, because the hooks may change the tree. The held pointers
// keep components alive meanwhile, and active_ is tested again since an earlier hook may have
// switched one off. Children are stacked in reverse so that the first is visited first.
template <class F>
void Engine::ForEachActiveComponent(F&& f) {
  std::vector<std::shared_ptr<GameObject>> stack{root_};
  std::vector<std::shared_ptr<Component>> active;
  while (!stack.empty()) {
    auto o = std::move(stack.back());
    stack.pop_back();
    if (!o->activeInHierarchy())
      continue;
    for (auto& c : o->components()) {
      if (c->active_)
        active.push_back(c);
    }
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
      stack.push_back(*it);
  }
  for (auto& c : active) {
    if (c->active_)
      f(*c);
  }
}

void Engine::SendApplicationPause(bool pause) {
  ForEachActiveComponent([this, pause](Component& c) {
    RunGuarded(log_, "OnApplicationPause", c.gameObject(), [&] { c.OnApplicationPause(pause); });
  });
  // After the hooks, so that what they store on pausing reaches the flush; resuming writes nothing
  // here.
  if (pause)
    prefs_->Flush();
}

void Engine::SendApplicationQuit() {
  ForEachActiveComponent([this](Component& c) {
    RunGuarded(log_, "OnApplicationQuit", c.gameObject(), [&] { c.OnApplicationQuit(); });
  });
  prefs_->Flush();
}

}  // namespace engine
