/*
 * Passes an effect request on to the installed hook and drops it while none is set.
 */
#include "board/EffectHooks.h"

namespace mergefort {

void EffectHooks::ShowEffect(std::string_view name, engine::GameObject* parent,
                             engine::Vec3 localPosition, float seconds) {
  if (const ShowEffectCall& show = showEffect.Get())
    show(name, parent, localPosition, seconds);
}

}  // namespace mergefort
