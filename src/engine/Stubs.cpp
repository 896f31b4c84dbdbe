/*
 * Empty bodies for the per-frame steps and for stopping a component's routines and delayed calls.
 */
#include "engine/DelayedCalls.h"
#include "engine/Physics.h"
#include "engine/Routines.h"
#include "engine/Tweens.h"

namespace engine {
void Routines::Tick() {}
void Routines::StopAllOf(Component&) {}
void DelayedCalls::Tick() {}
void DelayedCalls::CancelAllOf(Component&) {}
void Tweens::Tick() {}
void Physics::Step(float) {}
}  // namespace engine
