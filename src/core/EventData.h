// The payload of an event post: one boxed value of any type, an array of boxed values, or none.
// Posters and listeners of one event agree on the type; unboxing the wrong type throws
// EventDataError, which — like any listener failure — stops the post and reaches the poster.
//
//   dispatcher.InvokeTrigger(EventNameList::OnDiamondsChange, diamonds);          // boxed int
//   dispatcher.InvokeTrigger(EventNameList::OnGoldChange,
//                            EventData::Array(oldGold, newGold - oldGold, newGold));
//   void MainView::OnGoldChange(const EventData& data) { double now = data[2].As<double>(); }
//
// Texts are boxed as std::string (also from literals and string views); pointers are boxed as
// the pointer type given, so a listener asks for exactly that type (MergeItem*, not ItemBase*).
#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace mergefort {

class EventDataError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class EventData {
 public:
  EventData() = default;  // none
  template <class T>
  requires(!std::same_as<std::decay_t<T>, EventData>)
      EventData(T&& value)  // NOLINT: boxing is implicit at post sites
      : value_(Box(std::forward<T>(value))) {}

  template <class... Items>
  static EventData Array(Items&&... items) {
    return EventData(std::vector<EventData>{EventData(std::forward<Items>(items))...});
  }

  bool HasValue() const { return value_.has_value(); }
  template <class T>
  bool Is() const {
    return std::any_cast<T>(&value_) != nullptr;
  }
  // The boxed value; throws EventDataError when the payload is none or of another type.
  template <class T>
  const T& As() const {
    if (const T* p = std::any_cast<T>(&value_))
      return *p;
    ThrowWrongType(typeid(T));
  }
  // The boxed value, or none when the payload is none or of another type.
  template <class T>
  const T* TryAs() const {
    return std::any_cast<T>(&value_);
  }

  bool IsArray() const { return Is<std::vector<EventData>>(); }
  size_t Count() const { return Items().size(); }   // throws unless an array
  const EventData& operator[](size_t index) const;  // throws unless an array with that item

  std::string TypeName() const;  // readable name of the boxed type, "none" when empty

 private:
  template <class T>
  static auto Box(T&& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_convertible_v<T, std::string_view> && !std::is_same_v<V, std::string>) {
      if constexpr (std::is_pointer_v<std::remove_reference_t<T>>) {
        if (value == nullptr)
          return std::string();
      }
      return std::string(std::string_view(value));
    } else {
      return V(std::forward<T>(value));
    }
  }
  const std::vector<EventData>& Items() const { return As<std::vector<EventData>>(); }
  [[noreturn]] void ThrowWrongType(const std::type_info& wanted) const;

  std::any value_;
};

}  // namespace mergefort
