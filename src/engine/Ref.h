// A reference to a scene object or component that tests as none once its target is destroyed.
// Destroyed targets stay in memory until the end of the frame (and for as long as someone keeps a
// std::shared_ptr to them), so a pointer taken from a Ref is good for the rest of the frame.
#pragma once

#include <memory>

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, like a pointer
    if (target != nullptr)
      weak_ = std::static_pointer_cast<T>(target->shared_from_this());
  }
  template <class U>
  Ref(const Ref<U>& other) : weak_(other.weak()) {}  // NOLINT: upcast like a pointer

  T* Get() const {
    T* p = weak_.lock().get();
    return p != nullptr && !p->destroyed() ? p : nullptr;
  }
  std::shared_ptr<T> Keep() const { return weak_.lock(); }  // holds memory even when destroyed
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ref& o) const { return Raw() == o.Raw(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { weak_.reset(); }
  const std::weak_ptr<T>& weak() const { return weak_; }

 private:
  T* Raw() const { return weak_.lock().get(); }
  std::weak_ptr<T> weak_;
};

}  // namespace engine
