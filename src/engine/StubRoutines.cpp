// Placeholder bodies until routines, delayed calls and tweens land.
#include "engine/DelayedCalls.h"
#include "engine/Routines.h"
#include "engine/Tweens.h"

namespace engine {
Routines::Routines(Engine& engine) : engine_(engine) {}
Routines::~Routines() = default;
void Routines::Tick() {}
void Routines::StopAllOf(Component&) {}
DelayedCalls::DelayedCalls(Engine& engine) : engine_(engine) {}
DelayedCalls::~DelayedCalls() = default;
void DelayedCalls::Tick() {}
void DelayedCalls::CancelAllOf(Component&) {}
void Tweens::Tick() {}
}  // namespace engine
