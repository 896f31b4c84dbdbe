#include "engine/Input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(Key key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

int Input::AddPointerHandler(PointerHandler handler) {
  handlers_.emplace_back(nextHandlerId_, std::move(handler));
  return nextHandlerId_++;
}

void Input::RemovePointerHandler(int id) {
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void Input::BeginFrame() {
  keysDown_ = std::move(queuedKeys_);
  queuedKeys_.clear();
  std::vector<PointerEvent> events = std::move(queued_);
  queued_.clear();
  for (const PointerEvent& e : events) {
    pointerPosition_ = e.position;
    if (e.kind == PointerEvent::Kind::Down)
      pointerDown_ = true;
    if (e.kind == PointerEvent::Kind::Up)
      pointerDown_ = false;
    // The device state follows the finger even while touch input is switched off; only the
    // handlers (UI, drag) are cut off.
    if (!enabled_)
      continue;
    auto handlers = handlers_;  // a handler may add or remove handlers
    for (auto& [id, handler] : handlers)
      handler(e);
  }
}

}  // namespace engine
