// Placeholder bodies until tweens land.
#include "engine/Tweens.h"

namespace engine {
void Tweens::Tick() {}
}  // namespace engine
