// Listens to one event for a test and keeps every post of it.
#pragma once

#include <functional>
#include <vector>

#include "core/EventDispatcher.h"

namespace mergefort::testing {

// Every post of one event, in order.
class EventRecorder {
 public:
  explicit EventRecorder(EventNameList name) : name_(name) {
    EventDispatcher::Instance().AddListenerTrigger(name_,
                                                   EventHandler::Bind(this, &EventRecorder::On));
  }
  ~EventRecorder() {
    EventDispatcher::Instance().RemoveListenerTrigger(name_,
                                                      EventHandler::Bind(this, &EventRecorder::On));
  }
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  void On(const EventData& data) {
    posts.push_back(data);
    if (onPost)
      onPost(data);
  }
  std::vector<EventData> posts;
  // Runs inside each post, while what the payload points at is still alive.
  std::function<void(const EventData&)> onPost;

 private:
  EventNameList name_;
};

}  // namespace mergefort::testing
