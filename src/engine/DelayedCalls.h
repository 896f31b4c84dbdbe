// Delayed calls by name on an owner component, cancelled by name or with the owner.
// (The implementation is being written; the interface below is what other code may use.)
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;
class Engine;

class DelayedCalls {
 public:
  explicit DelayedCalls(Engine& engine);
  ~DelayedCalls();
  // Calls `call` after `delay` game seconds, in the delayed-call phase.
  void Invoke(Component& owner, std::string name, float delay, std::function<void()> call);
  void Cancel(Component& owner, std::string_view name);  // every pending call of that name
  bool IsInvoking(const Component& owner, std::string_view name) const;
  void CancelAllOf(Component& owner);
  void Tick();  // frame phase 6

 private:
  Engine& engine_;
};

}  // namespace engine
