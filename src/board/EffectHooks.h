// How the board shows its pooled effects (a new piece, a merge, a sale, tap gold), which belong
// to the battle's pools, built above the board. The pool manager fills this in when it is created
// and clears it when it goes; until then no effect shows.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Math.h"
#include "engine/SessionState.h"

namespace engine {
class GameObject;
}

namespace mergefort {

class EffectHooks {
 public:
  using ShowEffectCall = std::function<void(std::string_view name, engine::GameObject* parent,
                                            engine::Vec3 localPosition, float seconds)>;
  static inline engine::SessionState<ShowEffectCall> showEffect{ShowEffectCall{}};

  // Shows a pooled effect under `parent` at a local position for `seconds`.
  static void ShowEffect(std::string_view name, engine::GameObject* parent,
                         engine::Vec3 localPosition, float seconds);
};

}  // namespace mergefort
