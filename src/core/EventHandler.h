// A listener of the event bus: a member function bound to its object, or a free function. Two
// handlers are equal when they call the same function on the same object, however they were
// made, so a listener removes itself with a handler made the same way it was added:
//
//   dispatcher.AddListenerTrigger(EventNameList::OnGoldChange,
//                                 EventHandler::Bind(this, &MainView::OnGoldChange));
//   dispatcher.RemoveListenerTrigger(EventNameList::OnGoldChange,
//                                    EventHandler::Bind(this, &MainView::OnGoldChange));
//
// A handler bound to an object owned by a std::shared_ptr (every scene component) notices when
// that object's memory is gone and is then never called: a listener that forgot to remove
// itself cannot run on freed memory.
#pragma once

#include <array>
#include <cassert>
#include <concepts>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "core/EventData.h"

namespace mergefort {

class EventHandler {
 public:
  using FreeFunction = void (*)(const EventData&);

  template <class Object, class Owner>
  requires std::derived_from<Object, Owner>
  static EventHandler Bind(Object* object, void (Owner::*method)(const EventData&)) {
    return BindMember<Owner>(object, method);
  }
  template <class Object, class Owner>
  requires std::derived_from<Object, Owner>
  static EventHandler Bind(const Object* object, void (Owner::*method)(const EventData&) const) {
    return BindMember<const Owner>(object, method);
  }
  static EventHandler Bind(FreeFunction function) {
    assert(function != nullptr);
    EventHandler h(nullptr, function, &CallFree);
    return h;
  }

  void operator()(const EventData& data) const { call_(object_, method_, data); }
  // True once the bound object's memory is gone; such a handler must not be called.
  bool TargetGone() const { return tracked_ && lifetime_.expired(); }

  bool operator==(const EventHandler& other) const {
    return object_ == other.object_ && *methodType_ == *other.methodType_ &&
           sameMethod_(method_, other.method_);
  }

 private:
  // Room for any pointer to member function of a class without virtual bases.
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  using Caller = void (*)(void* object, const MethodBytes& method, const EventData& data);
  using Comparer = bool (*)(const MethodBytes& a, const MethodBytes& b);

  template <class M>
  EventHandler(void* object, M method, Caller call)
      : object_(object), call_(call), methodType_(&typeid(M)), sameMethod_(&SameMethod<M>) {
    static_assert(sizeof(M) <= sizeof(MethodBytes));
    std::memcpy(method_.data(), &method, sizeof(M));
  }

  template <class Owner, class Object, class M>
  static EventHandler BindMember(Object* object, M method) {
    assert(object != nullptr && method != nullptr);
    // The identity is the address of the part of the object that declares the method, which is
    // the same whichever class of the object the caller held it by.
    Owner* owner = object;
    EventHandler h(const_cast<void*>(static_cast<const void*>(owner)), method,
                   &CallMember<Owner, M>);
    if constexpr (requires { object->weak_from_this(); }) {
      h.lifetime_ = object->weak_from_this();
      h.tracked_ = !h.lifetime_.expired();  // not yet owned (bound in its constructor): untracked
    }
    return h;
  }

  template <class M>
  static M Unpack(const MethodBytes& bytes) {
    M method;
    std::memcpy(&method, bytes.data(), sizeof(M));
    return method;
  }
  template <class Owner, class M>
  static void CallMember(void* object, const MethodBytes& method, const EventData& data) {
    (static_cast<Owner*>(object)->*Unpack<M>(method))(data);
  }
  static void CallFree(void*, const MethodBytes& method, const EventData& data) {
    Unpack<FreeFunction>(method)(data);
  }
  template <class M>
  static bool SameMethod(const MethodBytes& a, const MethodBytes& b) {
    return Unpack<M>(a) == Unpack<M>(b);
  }

  void* object_;
  MethodBytes method_{};
  Caller call_;
  const std::type_info* methodType_;
  Comparer sameMethod_;
  std::weak_ptr<const void> lifetime_;
  bool tracked_ = false;
};

}  // namespace mergefort
