/*
 * Holds the checked side of payload access: array indexing with a bounds test, and errors that
 * name the types in readable form.
 */
#include "core/EventData.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace mergefort {

namespace {

std::string Demangle(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, so the unique_ptr must release it with free.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

const EventData& EventData::operator[](size_t index) const {
  const auto& items = Items();
  // Items() has already thrown if the payload is no array. With 3 items, index 2 is the last valid
  // one and 3 throws.
  if (index >= items.size()) {
    throw EventDataError("event payload has " + std::to_string(items.size()) + " items; item " +
                         std::to_string(index) + " was asked for");
  }
  return items[index];
}

std::string EventData::TypeName() const {
  return HasValue() ? Demangle(value_.type()) : "none";
}

void EventData::ThrowWrongType(const std::type_info& wanted) const {
  throw EventDataError("event payload holds " + TypeName() + " where " + Demangle(wanted) +
                       " was expected");
}

}  // namespace mergefort
