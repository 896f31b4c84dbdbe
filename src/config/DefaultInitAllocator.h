// An allocator that makes an element given no arguments by default-initialising it: a class gets
// its members' own initial values, without the zero-fill of the whole object that value
// initialisation (what std::vector::emplace_back() asks for) does first. Used where each element
// is filled at once after it is made.
#pragma once

#include <memory>
#include <new>
#include <utility>

namespace mergefort {

template <class T>
class DefaultInitAllocator : public std::allocator<T> {
 public:
  template <class U>
  struct rebind {
    using other = DefaultInitAllocator<U>;
  };

  DefaultInitAllocator() = default;
  template <class U>
  explicit DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    if constexpr (sizeof...(Args) == 0)
      ::new (static_cast<void*>(at)) U;
    else
      ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

}  // namespace mergefort
