#include "engine/SessionState.h"

#include "engine/Engine.h"

namespace engine {

void SessionReset::Arm() {
  if (armed_)
    return;
  armed_ = true;
  Engine::OnSessionEnd([this] {
    // Disarmed first: a reset that touches the state again arms it for the next session.
    armed_ = false;
    reset_();
  });
}

}  // namespace engine
