/*
 * Keeps listeners by channel and event name, and posts a payload to the listeners of one name in
 * the order they were added. Lists are shared and copied on write: a post holds the list it
 * started with, and an add or remove meanwhile works on a copy, so the loop is not disturbed. A
 * name whose list becomes empty is erased, which lets HasListeners test only for the key. The UI
 * and trigger methods are the same operations bound to one channel.
 */
#include "core/EventDispatcher.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/Singleton.h"
#include "engine/Engine.h"

namespace mergefort {

namespace {

void LogInfo(const std::string& text) {
  if (engine::Engine* e = engine::Engine::TryGet())
    e->log().Info(text);
}

void LogWarning(const std::string& text) {
  if (engine::Engine* e = engine::Engine::TryGet())
    e->log().Warning(text);
}

}  // namespace

EventDispatcher::EventDispatcher() {
  // Indexing the map inserts an empty channel. Channel() looks up without inserting, so a type not
  // created here makes it throw.
  eventList[RSEventType::eUIEvent];
  eventList[RSEventType::eTriggerEvent];
}

EventDispatcher& EventDispatcher::Instance() {
  return Singleton<EventDispatcher>::GetSingleton();
}

void EventDispatcher::ResetInstance() {
  Singleton<EventDispatcher>::Reset();
}

EventDispatcher::ChannelMap& EventDispatcher::Channel(RSEventType channel) {
  auto it = eventList.find(channel);
  if (it == eventList.end())
    throw std::invalid_argument("no event channel " + std::to_string(static_cast<int>(channel)));
  return it->second;
}

const EventDispatcher::ChannelMap& EventDispatcher::Channel(RSEventType channel) const {
  return const_cast<EventDispatcher*>(this)->Channel(channel);
}

// Get the list through this before changing it: a missing one is created, one that is also held
// elsewhere, as by a running post, is replaced with a copy, and an unshared one is changed in
// place.
EventDispatcher::HandlerList& EventDispatcher::Writable(std::shared_ptr<HandlerList>& list) {
  if (!list)
    list = std::make_shared<HandlerList>();
  else if (list.use_count() > 1)
    list = std::make_shared<HandlerList>(*list);
  return *list;
}

void EventDispatcher::AddEventListener(RSEventType channel, EventNameList name,
                                       const EventHandler& handler) {
  Writable(Channel(channel)[name]).push_back(handler);
}

void EventDispatcher::RemoveEventListener(RSEventType channel, EventNameList name,
                                          const EventHandler& handler) {
  auto& map = Channel(channel);
  auto it = map.find(name);
  if (it == map.end())
    return;
  const HandlerList& current = *it->second;
  // Searching from the back removes the latest of several equal registrations, and only that one.
  auto last = std::find(current.rbegin(), current.rend(), handler);
  if (last == current.rend())
    return;
  // The position is kept as an index because Writable may swap in a copy, which iterators into the
  // old list do not fit. For a match at index 1 of 3, the distance to rend is 2, so at is 1.
  const auto at = std::distance(last, current.rend()) - 1;
  HandlerList& list = Writable(it->second);
  list.erase(list.begin() + at);
  if (list.empty())
    map.erase(it);
}

void EventDispatcher::RemoveEventListenerAll(RSEventType channel, EventNameList name) {
  Channel(channel).erase(name);
}

bool EventDispatcher::InvokeEvent(RSEventType channel, EventNameList name,
                                  const EventData& payload) {
  const auto& map = Channel(channel);
  auto it = map.find(name);
  if (it == map.end()) {
    if (EnableLog)
      LogInfo("DispatchEvent Failed:" + ToString(name));
    return false;
  }
  // A handler removed during the post is still called from this snapshot unless its target is
  // gone; one added meanwhile is not part of it.
  const std::shared_ptr<const HandlerList> snapshot = it->second;  // holds it against changes
  bool anyGone = false;
  for (const EventHandler& handler : *snapshot) {
    if (handler.TargetGone()) {
      anyGone = true;
      continue;
    }
    // An exception from a handler leaves the loop: later listeners are not called and the cleanup
    // below is skipped.
    handler(payload);
  }
  if (anyGone)
    RemoveGoneListeners(channel, name);
  if (EnableLog)
    LogInfo("DispatchEvent Success:" + ToString(name));
  // True means the name had a list, even if the targets of all its listeners were gone.
  return true;
}

// A listener whose object was freed without removing itself can never run again; it goes,
// with a warning, because it points at a missing removal.
void EventDispatcher::RemoveGoneListeners(RSEventType channel, EventNameList name) {
  // Looked up afresh, because handlers may have erased the name or replaced its list during the
  // post.
  auto& map = Channel(channel);
  auto it = map.find(name);
  if (it == map.end())
    return;
  const auto gone = [](const EventHandler& h) { return h.TargetGone(); };
  if (std::none_of(it->second->begin(), it->second->end(), gone))
    return;
  HandlerList& list = Writable(it->second);
  const auto removed = std::erase_if(list, gone);
  LogWarning("EventDispatcher: removed " + std::to_string(removed) + " listener(s) of " +
             ToString(name) + " whose object no longer exists");
  if (list.empty())
    map.erase(it);
}

void EventDispatcher::AddListenerUI(EventNameList name, const EventHandler& handler) {
  AddEventListener(RSEventType::eUIEvent, name, handler);
}

void EventDispatcher::RemoveListenerUI(EventNameList name, const EventHandler& handler) {
  RemoveEventListener(RSEventType::eUIEvent, name, handler);
}

void EventDispatcher::RemoveListenerUIAll(EventNameList name) {
  RemoveEventListenerAll(RSEventType::eUIEvent, name);
}

void EventDispatcher::InvokeUI(EventNameList name, const EventData& payload) {
  if (EnableEventUI)
    InvokeEvent(RSEventType::eUIEvent, name, payload);
}

void EventDispatcher::AddListenerTrigger(EventNameList name, const EventHandler& handler) {
  AddEventListener(RSEventType::eTriggerEvent, name, handler);
}

void EventDispatcher::RemoveListenerTrigger(EventNameList name, const EventHandler& handler) {
  RemoveEventListener(RSEventType::eTriggerEvent, name, handler);
}

void EventDispatcher::ListenTrigger(EventNameList name, const EventHandler& handler, bool listen) {
  if (listen)
    AddListenerTrigger(name, handler);
  else
    RemoveListenerTrigger(name, handler);
}

void EventDispatcher::RemoveListenerTriggerAll(EventNameList name) {
  RemoveEventListenerAll(RSEventType::eTriggerEvent, name);
}

void EventDispatcher::InvokeTrigger(EventNameList name, const EventData& payload) {
  if (EnableEventTrigger)
    InvokeEvent(RSEventType::eTriggerEvent, name, payload);
}

bool EventDispatcher::HasListeners(RSEventType channel, EventNameList name) const {
  return Channel(channel).contains(name);
}

// With logging on, a post without listeners still writes a line, so it counts as heard.
bool EventDispatcher::IsHeard(RSEventType channel, EventNameList name) const {
  return EnableLog || HasListeners(channel, name);
}

// Includes listeners whose object is gone until a post clears them out.
int EventDispatcher::ListenerCount(RSEventType channel, EventNameList name) const {
  const auto& map = Channel(channel);
  auto it = map.find(name);
  return it != map.end() ? static_cast<int>(it->second->size()) : 0;
}

}  // namespace mergefort
