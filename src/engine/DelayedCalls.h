// Delayed calls by name on an owner component, cancelled by name or with the owner.
//
// A call runs in the first delayed-call phase whose game time is >= the time it was asked for
// plus its delay (with a 1e-6 s tolerance for float frame steps), but never in the phase that is
// running when it is asked for: a call made from a delayed call runs in a later frame. Calls due
// in the same phase run by due time, then in the order they were asked for. They survive their
// owner's deactivation and go when it is destroyed; an exception a call throws is logged as an
// error and the other calls run on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Engine;

class DelayedCalls {
 public:
  explicit DelayedCalls(Engine& engine);
  ~DelayedCalls();
  DelayedCalls(const DelayedCalls&) = delete;
  DelayedCalls& operator=(const DelayedCalls&) = delete;

  // Calls `call` after `delay` game seconds (<= 0: this frame's phase if it is still to come),
  // in the delayed-call phase. A destroyed owner gets no call, with a warning.
  void Invoke(Component& owner, std::string name, float delay, std::function<void()> call);
  void Cancel(const Component& owner, std::string_view name);  // every pending call of that name
  [[nodiscard]] bool IsInvoking(const Component& owner, std::string_view name) const;
  void CancelAllOf(const Component& owner);
  [[nodiscard]] size_t pendingCount() const { return calls_.size(); }  // calls not yet run
  void Tick();                                                         // frame phase 6

 private:
  struct Call {
    const Component* owner;
    std::weak_ptr<const Component> ownerAlive;
    std::string name;
    std::function<void()> call;
  };
  struct Due {
    double due;
    uint64_t seq;
    bool operator>(const Due& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };

  bool Owns(const Call& call, const Component& owner) const;
  void Forget(uint64_t seq, const Component* owner);
  void Run(uint64_t seq);
  void CompactQueue();

  Engine& engine_;
  uint64_t nextSeq_ = 1;                      // the order calls were asked for
  std::unordered_map<uint64_t, Call> calls_;  // pending calls by sequence, lookup only
  std::unordered_map<const Component*, std::vector<uint64_t>> byOwner_;  // in asking order
  std::vector<Due> queue_;  // a min-heap by due time, then sequence; cancelled ones linger
  std::vector<Due> due_;    // scratch for Tick, kept to reuse its memory
};

}  // namespace engine
