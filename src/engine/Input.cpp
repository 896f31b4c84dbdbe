#include "engine/Input.h"

#include <algorithm>
#include <utility>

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
  // The lists trade places rather than move, so that each keeps its memory from frame to frame.
  keysDown_.swap(queuedKeys_);
  queuedKeys_.clear();
  std::vector<PointerEvent> events = std::exchange(queued_, std::move(spareEvents_));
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
    // A handler may add or remove handlers: the event goes to those there when it came.
    std::vector<std::pair<int, PointerHandler>> handlers = std::exchange(spareHandlers_, {});
    handlers.assign(handlers_.begin(), handlers_.end());
    for (auto& [id, handler] : handlers)
      handler(e);
    handlers.clear();
    spareHandlers_ = std::move(handlers);
  }
  events.clear();
  spareEvents_ = std::move(events);
}

}  // namespace engine
