#include "engine/DelayedCalls.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Guarded.h"

namespace engine {

namespace {
constexpr double kDueTolerance = 1e-6;
}  // namespace

DelayedCalls::DelayedCalls(Engine& engine) : engine_(engine) {}

DelayedCalls::~DelayedCalls() = default;

void DelayedCalls::Invoke(Component& owner, std::string name, float delay,
                          std::function<void()> call) {
  if (owner.destroyed()) {
    engine_.log().Warning("delayed call '" + name + "' dropped: its owner is destroyed");
    return;
  }
  if (!call)
    return;
  const double wait = delay > 0 ? static_cast<double>(delay) : 0.0;  // NaN too
  const uint64_t seq = nextSeq_++;
  calls_.emplace(seq, Call{&owner, owner.weak_from_this(), std::move(name), std::move(call)});
  byOwner_[&owner].push_back(seq);
  queue_.push_back({engine_.time().time + wait, seq});
  std::push_heap(queue_.begin(), queue_.end(), std::greater<>{});
}

// A call belongs to `owner` only while the component it was made on is alive: a pointer left by
// a component freed without being destroyed may come back as a new component.
bool DelayedCalls::Owns(const Call& call, const Component& owner) const {
  return call.owner == &owner && !call.ownerAlive.expired();
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name) {
  auto it = byOwner_.find(&owner);
  if (it == byOwner_.end())
    return;
  std::erase_if(it->second, [&](uint64_t seq) {
    auto call = calls_.find(seq);
    if (call == calls_.end() || call->second.name != name)
      return false;
    calls_.erase(call);
    return true;
  });
  if (it->second.empty())
    byOwner_.erase(it);
}

bool DelayedCalls::IsInvoking(const Component& owner, std::string_view name) const {
  auto it = byOwner_.find(&owner);
  if (it == byOwner_.end())
    return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](uint64_t seq) {
    auto call = calls_.find(seq);
    return call != calls_.end() && call->second.name == name && Owns(call->second, owner);
  });
}

void DelayedCalls::CancelAllOf(const Component& owner) {
  auto it = byOwner_.find(&owner);
  if (it == byOwner_.end())
    return;
  for (uint64_t seq : it->second)
    calls_.erase(seq);
  byOwner_.erase(it);
}

void DelayedCalls::Tick() {
  const double now = engine_.time().time;
  // Taken out first, so that calls asked for by the calls below wait for a later phase.
  std::vector<Due> due = std::move(due_);
  due.clear();
  while (!queue_.empty() && queue_.front().due <= now + kDueTolerance) {
    std::pop_heap(queue_.begin(), queue_.end(), std::greater<>{});
    due.push_back(queue_.back());
    queue_.pop_back();
  }
  for (const Due& d : due)
    Run(d.seq);
  due_ = std::move(due);
  CompactQueue();
}

void DelayedCalls::Run(uint64_t seq) {
  auto it = calls_.find(seq);
  if (it == calls_.end())
    return;  // cancelled
  Call call = std::move(it->second);
  calls_.erase(it);
  Forget(seq, call.owner);
  const auto owner = call.ownerAlive.lock();
  if (!owner || owner->destroyed())
    return;
  try {
    call.call();
  } catch (...) {
    engine_.log().Error("delayed call '" + call.name +
                        "' ended by an exception: " + ExceptionText(std::current_exception()));
  }
}

void DelayedCalls::Forget(uint64_t seq, const Component* owner) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end())
    return;
  std::erase(it->second, seq);
  if (it->second.empty())
    byOwner_.erase(it);
}

// Cancelled calls leave their queue entries behind; drop them once they outnumber the live ones.
void DelayedCalls::CompactQueue() {
  if (queue_.size() < 64 || queue_.size() <= 2 * calls_.size())
    return;
  std::erase_if(queue_, [this](const Due& d) { return !calls_.contains(d.seq); });
  std::make_heap(queue_.begin(), queue_.end(), std::greater<>{});
}

}  // namespace engine
