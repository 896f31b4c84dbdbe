// Device state as the game reads it. Hosts (the client, the script runner, tests) queue pointer
// and key events; the frame's input phase applies them and hands each pointer event to the
// pointer handlers (the UI and the drag component), in the order they were queued.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class Key { Escape };

struct PointerEvent {
  enum class Kind { Down, Move, Up } kind;
  Vec2 position;  // UI pixels of the 540x960 screen
};

class Input {
 public:
  using PointerHandler = std::function<void(const PointerEvent&)>;

  void QueuePointer(PointerEvent event) { queued_.push_back(event); }
  void QueueKeyDown(Key key) { queuedKeys_.push_back(key); }
  // The events queued and not applied yet, taken out of the queue: for a host that gathers the
  // device's events and hands them on one a frame (the window recording a session).
  std::vector<PointerEvent> TakeQueuedPointers() { return std::exchange(queued_, {}); }
  std::vector<Key> TakeQueuedKeys() { return std::exchange(queuedKeys_, {}); }

  bool GetKeyDown(Key key) const;  // went down this frame
  int touchCount() const { return pointerDown_ ? 1 : 0; }
  bool GetMouseButton() const { return pointerDown_; }  // primary button held
  Vec2 pointerPosition() const { return pointerPosition_; }
  bool enabled() const { return enabled_; }  // the global touch-input switch
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  int AddPointerHandler(PointerHandler handler);  // returns an id for RemovePointerHandler
  void RemovePointerHandler(int id);

  // Frame phases, called by the engine.
  void BeginFrame();
  void EndFrame() { keysDown_.clear(); }

 private:
  std::vector<PointerEvent> queued_;
  std::vector<Key> queuedKeys_;
  std::vector<Key> keysDown_;
  std::vector<std::pair<int, PointerHandler>> handlers_;
  // The memory of the event list and of the handlers' copy while BeginFrame works through them.
  std::vector<PointerEvent> spareEvents_;
  std::vector<std::pair<int, PointerHandler>> spareHandlers_;
  int nextHandlerId_ = 1;
  bool pointerDown_ = false;
  bool enabled_ = true;
  Vec2 pointerPosition_{};
};

}  // namespace engine
