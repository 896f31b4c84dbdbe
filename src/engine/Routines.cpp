// The routine scheduler. A started routine is a RoutineState: the frame it was started with (which
// owns any nested frames through their co_await), the innermost frame that is waiting, and what it
// waits for. Lists refer to routines by id and are cleaned lazily: an id whose routine has ended,
// or that no longer waits in that way, is skipped when it comes up.
#include "engine/Routines.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Guarded.h"

namespace engine {

namespace {
// Float frame steps accumulate slightly below the exact sum; this keeps a wait from ending a
// frame late because of it.
constexpr double kDueTolerance = 1e-6;
}  // namespace

namespace detail {

enum class Wait { None, Frame, Timed, Until, Due };

struct RoutineState {
  uint64_t id = 0;
  Routines* owner = nullptr;
  const Component* host = nullptr;
  std::weak_ptr<const Component> hostAlive;
  Routine::Handle top;            // owned: destroying it destroys every nested frame too
  coro::coroutine_handle<> leaf;  // the frame that waits, resumed when the wait is over
  Wait wait = Wait::None;
  std::function<bool()> condition;
  bool running = false;  // its body is on the stack right now
  bool stopRequested = false;
};

coro::coroutine_handle<> RoutineFinalAwaiter::await_suspend(Routine::Handle done) const noexcept {
  Routine::promise_type& p = done.promise();
  if (!p.parent || p.state->stopRequested)
    return coro::noop_coroutine();
  return p.parent;
}

coro::coroutine_handle<> NestedRoutineAwaiter::await_suspend(Routine::Handle parent) const {
  RoutineState* state = parent.promise().state;
  if (state->stopRequested)
    return coro::noop_coroutine();
  child.promise().state = state;
  child.promise().parent = parent;
  return child;
}

}  // namespace detail

using detail::RoutineState;
using detail::Wait;

// ---- Routine and the awaiters ---------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_)
      handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_)
    handle_.destroy();
}

NextFrameAwaiter NextFrame() {
  return {};
}

SecondsAwaiter WaitForSeconds(float seconds) {
  return SecondsAwaiter{seconds};
}

UntilAwaiter WaitUntil(std::function<bool()> condition) {
  return UntilAwaiter{std::move(condition)};
}

void NextFrameAwaiter::await_suspend(Routine::Handle waiting) const {
  RoutineState& state = *waiting.promise().state;
  state.owner->WaitFrame(state, waiting);
}

void SecondsAwaiter::await_suspend(Routine::Handle waiting) const {
  RoutineState& state = *waiting.promise().state;
  state.owner->WaitSeconds(state, waiting, seconds);
}

bool UntilAwaiter::await_suspend(Routine::Handle waiting) {
  RoutineState& state = *waiting.promise().state;
  return state.owner->WaitCondition(state, waiting, std::move(condition));
}

// ---- Routines -------------------------------------------------------------------------------

Routines::Routines(Engine& engine) : engine_(engine) {}

Routines::~Routines() {
  std::vector<uint64_t> ids;
  ids.reserve(states_.size());
  for (const auto& [id, state] : states_)
    ids.push_back(id);
  std::sort(ids.begin(), ids.end());  // frame destructors run user code: keep their order fixed
  for (uint64_t id : ids)
    Finish(id);
}

RoutineHandle Routines::Start(Component& host, Routine routine) {
  if (!routine)
    return {};
  const GameObject* object = host.gameObject();
  if (host.destroyed() || object == nullptr || !object->activeInHierarchy()) {
    const std::string where = object != nullptr ? "'" + object->Path() + "'" : "a detached host";
    engine_.log().Warning("routine not started: its host on " + where +
                          (host.destroyed() ? " is destroyed" : " is not active in the scene"));
    return {};
  }
  std::unique_ptr<RoutineState> owned = NewState();
  RoutineState& state = *owned;
  state.id = nextId_++;
  state.owner = this;
  state.host = &host;
  state.hostAlive = host.weak_from_this();
  state.top = routine.Release();
  state.top.promise().state = &state;
  state.leaf = state.top;
  states_.emplace(state.id, std::move(owned));
  byHost_[&host].push_back(state.id);
  const RoutineHandle handle{state.id};
  Resume(state);
  return handle;
}

void Routines::Stop(RoutineHandle handle) {
  auto it = states_.find(handle.id);
  if (it == states_.end() || it->second->stopRequested)
    return;
  RoutineState& state = *it->second;
  if (!state.running) {
    Finish(state.id);
    return;
  }
  // Its body is on the stack: the frame goes when control is back in Resume.
  state.stopRequested = true;
  ++stopping_;
  ForgetHost(state);
}

bool Routines::IsRunning(RoutineHandle handle) const {
  auto it = states_.find(handle.id);
  return it != states_.end() && !it->second->stopRequested;
}

void Routines::StopAllOf(const Component& host) {
  auto it = byHost_.find(&host);
  if (it == byHost_.end())
    return;
  const std::vector<uint64_t> ids = std::move(it->second);
  byHost_.erase(it);
  for (uint64_t id : ids)
    Stop(RoutineHandle{id});
}

size_t Routines::runningCount() const {
  return states_.size() - stopping_;
}

void Routines::Tick() {
  const double now = engine_.time().time;
  std::vector<Due> ready = std::move(ready_);  // a local, so that nothing below can disturb it
  ready.clear();
  CollectReady(ready, now);
  for (const Due& due : ready)
    ResumeReady(due);
  ready_ = std::move(ready);
  CompactTimedWaits();
}

// Everything that may resume in this phase, in resume order. Waits begun from here on belong to
// the next phase.
void Routines::CollectReady(std::vector<Due>& ready, double now) {
  while (!timed_.empty() && timed_.front().due <= now + kDueTolerance) {
    std::pop_heap(timed_.begin(), timed_.end(), std::greater<>{});
    const Due due = timed_.back();
    timed_.pop_back();
    auto it = states_.find(due.id);
    if (it == states_.end() || it->second->wait != Wait::Timed)
      continue;
    it->second->wait = Wait::Due;
    --timedWaiting_;
    ready.push_back({std::min(due.due, now), due.id});
  }
  const int64_t frame = engine_.time().frameCount;
  TakeBegunBefore(nextFrame_, frame, taken_);
  for (const FrameWait& w : taken_) {
    auto it = states_.find(w.id);
    if (it == states_.end() || it->second->wait != Wait::Frame)
      continue;
    it->second->wait = Wait::Due;
    ready.push_back({now, w.id});
  }
  // Conditions are evaluated when their turn comes, so they see what earlier routines did.
  TakeBegunBefore(until_, frame, taken_);
  for (const FrameWait& w : taken_)
    ready.push_back({now, w.id});
  // Often in order already: frame waits come back in the order they last resumed.
  const auto inResumeOrder = [](const Due& a, const Due& b) { return b > a; };
  if (!std::is_sorted(ready.begin(), ready.end(), inResumeOrder))
    std::sort(ready.begin(), ready.end(), inResumeOrder);
}

// The waits of `list` begun before `frame`; those begun in it (by the update phase, say) stay for
// the next frame, so that a frame wait always spans a frame. The list is in the order the waits
// began, so those stay at its end. They go to `taken`, which is emptied first; both lists keep
// their memory, so that a frame of routines allocates nothing once warm.
void Routines::TakeBegunBefore(std::vector<FrameWait>& list, int64_t frame,
                               std::vector<FrameWait>& taken) {
  auto current = std::find_if(list.begin(), list.end(),
                              [frame](const FrameWait& w) { return w.frame >= frame; });
  taken.assign(list.begin(), current);
  list.erase(list.begin(), current);
}

void Routines::ResumeReady(const Due& ready) {
  auto it = states_.find(ready.id);
  if (it == states_.end())
    return;
  RoutineState& state = *it->second;
  if (state.wait == Wait::Until) {
    if (!ConditionMet(state))
      return;
  } else if (state.wait != Wait::Due) {
    return;
  }
  Resume(state);
}

// Evaluates a WaitUntil condition in its turn. The condition is user code: it may stop this very
// routine or destroy its host, so it counts as running the routine's body.
bool Routines::ConditionMet(RoutineState& state) {
  bool met = false;
  state.running = true;
  try {
    met = state.condition();
  } catch (...) {
    LogError(state, std::current_exception());
    if (!state.stopRequested) {
      state.stopRequested = true;
      ++stopping_;
    }
  }
  state.running = false;
  if (state.stopRequested) {
    Finish(state.id);
    return false;
  }
  if (!met) {
    until_.push_back({engine_.time().frameCount, state.id});
    return false;
  }
  state.condition = nullptr;
  return true;
}

void Routines::Resume(RoutineState& state) {
  // Ending the host stops its routines, so this only guards against a host freed without that.
  if (state.hostAlive.expired() || state.host->destroyed()) {
    Finish(state.id);
    return;
  }
  state.wait = Wait::None;
  state.running = true;
  state.leaf.resume();
  // The state outlived the resume: Stop on a running routine only marks it.
  state.running = false;
  if (state.stopRequested || state.top.done())
    Finish(state.id);
}

void Routines::Finish(uint64_t id) {
  auto it = states_.find(id);
  if (it == states_.end())
    return;
  std::unique_ptr<RoutineState> state = std::move(it->second);
  states_.erase(it);
  ForgetHost(*state);
  if (state->wait == Wait::Timed)
    --timedWaiting_;
  if (state->stopRequested)
    --stopping_;
  if (state->top.done() && state->top.promise().error)
    LogError(*state, state->top.promise().error);
  // Last, with every list already consistent: destroying the frames runs the locals' destructors.
  state->top.destroy();
  KeepState(std::move(state));
}

// Ended routines' states are kept for the next ones to start: routines start all the time.
std::unique_ptr<RoutineState> Routines::NewState() {
  if (spareStates_.empty())
    return std::make_unique<RoutineState>();
  std::unique_ptr<RoutineState> state = std::move(spareStates_.back());
  spareStates_.pop_back();
  return state;
}

void Routines::KeepState(std::unique_ptr<RoutineState> state) {
  constexpr size_t kKeptStates = 256;
  if (spareStates_.size() >= kKeptStates)
    return;
  *state = RoutineState{};
  spareStates_.push_back(std::move(state));
}

void Routines::ForgetHost(const RoutineState& state) {
  auto it = byHost_.find(state.host);
  if (it == byHost_.end())
    return;
  std::erase(it->second, state.id);
  if (it->second.empty())
    byHost_.erase(it);
}

// Stopped routines leave their heap entries behind; drop them once they outnumber the live ones.
void Routines::CompactTimedWaits() {
  if (timed_.size() < 64 || timed_.size() <= 2 * timedWaiting_)
    return;
  std::erase_if(timed_, [this](const Due& due) {
    auto it = states_.find(due.id);
    return it == states_.end() || it->second->wait != Wait::Timed;
  });
  std::make_heap(timed_.begin(), timed_.end(), std::greater<>{});
}

void Routines::LogError(const RoutineState& state, std::exception_ptr error) {
  const auto host = state.hostAlive.lock();
  const GameObject* object = host ? host->gameObject() : nullptr;
  const std::string where = object != nullptr ? object->Path() : "a gone host";
  engine_.log().Error("routine on '" + where + "' ended by an exception: " + ExceptionText(error));
}

// ---- waits ----------------------------------------------------------------------------------

void Routines::WaitFrame(RoutineState& state, coro::coroutine_handle<> waiting) {
  if (state.stopRequested)
    return;
  state.wait = Wait::Frame;
  state.leaf = waiting;
  nextFrame_.push_back({engine_.time().frameCount, state.id});
}

void Routines::WaitSeconds(RoutineState& state, coro::coroutine_handle<> waiting, float seconds) {
  if (!(seconds > kDueTolerance)) {  // zero, negative or NaN: the shortest wait there is
    WaitFrame(state, waiting);
    return;
  }
  if (state.stopRequested)
    return;
  state.wait = Wait::Timed;
  state.leaf = waiting;
  timed_.push_back({engine_.time().time + static_cast<double>(seconds), state.id});
  std::push_heap(timed_.begin(), timed_.end(), std::greater<>{});
  ++timedWaiting_;
}

bool Routines::WaitCondition(RoutineState& state, coro::coroutine_handle<> waiting,
                             std::function<bool()> condition) {
  if (state.stopRequested)
    return true;  // suspend; Resume ends it
  if (!condition)
    return false;
  const bool met = condition();
  if (state.stopRequested)  // by the condition itself
    return true;
  if (met)
    return false;
  state.wait = Wait::Until;
  state.leaf = waiting;
  state.condition = std::move(condition);
  until_.push_back({engine_.time().frameCount, state.id});
  return true;
}

}  // namespace engine
