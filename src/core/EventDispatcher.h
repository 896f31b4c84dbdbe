// The process-wide event bus. Code that changes shared state posts a named event once, with an
// optional payload; every listener of that name runs to completion, in the order added, inside
// the post. Listeners are kept on two channels; the game uses the trigger channel only.
//
// A post calls the listener list as it was when the post began: listeners added or removed by a
// listener (or by a nested post) take effect from the next post on. A listener that throws stops
// the post; the listeners after it do not run and the exception reaches the poster.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/EventData.h"
#include "core/EventHandler.h"
#include "core/EventNameList.h"
#include "engine/SessionState.h"

namespace mergefort {

enum class RSEventType : int {
  eUIEvent = 0,
  eTriggerEvent = 1,
};

class EventDispatcher {
 public:
  EventDispatcher();

  // The one dispatcher, made on first use and dropped when the engine session ends.
  static EventDispatcher& Instance();
  // Drops the dispatcher with its listeners; code that runs without an engine (unit tests) calls
  // this itself.
  static void ResetInstance();

  // When set, every post logs "DispatchEvent Success:" or "DispatchEvent Failed:" and the name.
  static inline engine::SessionState<bool> EnableLog{false};

  bool EnableEventUI = true;       // posts on the UI channel are carried out only while set
  bool EnableEventTrigger = true;  // posts on the trigger channel are carried out only while set

  void AddEventListener(RSEventType channel, EventNameList name, const EventHandler& handler);
  // Removes the last handler equal to `handler`; the name's entry goes with its last handler.
  void RemoveEventListener(RSEventType channel, EventNameList name, const EventHandler& handler);
  void RemoveEventListenerAll(RSEventType channel, EventNameList name);
  // Calls the name's listeners with `payload`; false, calling nothing, when it has none.
  bool InvokeEvent(RSEventType channel, EventNameList name, const EventData& payload = {});

  void AddListenerUI(EventNameList name, const EventHandler& handler);
  void RemoveListenerUI(EventNameList name, const EventHandler& handler);
  void RemoveListenerUIAll(EventNameList name);
  void InvokeUI(EventNameList name, const EventData& payload = {});

  void AddListenerTrigger(EventNameList name, const EventHandler& handler);
  void RemoveListenerTrigger(EventNameList name, const EventHandler& handler);
  // Adds the handler when `listen`, removes it otherwise: for views that start and stop together.
  void ListenTrigger(EventNameList name, const EventHandler& handler, bool listen);
  void RemoveListenerTriggerAll(EventNameList name);
  void InvokeTrigger(EventNameList name, const EventData& payload = {});

  bool HasListeners(RSEventType channel, EventNameList name) const;  // the name has an entry
  // Whether an Invoke would do anything (call a listener, or log with EnableLog): a post made
  // often whose payload costs something to build can skip building it when it is not heard.
  bool IsHeard(RSEventType channel, EventNameList name) const;
  int ListenerCount(RSEventType channel, EventNameList name) const;

 private:
  // A running post holds the list it started with and keeps calling it: a change while a post
  // holds it makes a new list. One nothing else holds is changed in place.
  using HandlerList = std::vector<EventHandler>;
  using ChannelMap = std::map<EventNameList, std::shared_ptr<HandlerList>>;
  // `list`, made ready to be changed: itself when no post holds it, else a copy put in its place.
  static HandlerList& Writable(std::shared_ptr<HandlerList>& list);

  ChannelMap& Channel(RSEventType channel);
  const ChannelMap& Channel(RSEventType channel) const;
  void RemoveGoneListeners(RSEventType channel, EventNameList name);

  std::map<RSEventType, ChannelMap> eventList;
};

}  // namespace mergefort
