// Placeholder bodies until delayed calls and tweens land.
#include "engine/DelayedCalls.h"
#include "engine/Tweens.h"

namespace engine {
DelayedCalls::DelayedCalls(Engine& engine) : engine_(engine) {}
DelayedCalls::~DelayedCalls() = default;
void DelayedCalls::Tick() {}
void DelayedCalls::CancelAllOf(Component&) {}
void Tweens::Tick() {}
}  // namespace engine
