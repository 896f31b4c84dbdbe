// The latest `Capacity` entries of a stream that never ends, oldest first. Its memory is taken
// once, when the first entry arrives; after that an entry overwrites the oldest slot in place, so
// a long run keeps a bounded list without allocating (a slot's own strings keep their buffers).
#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

template <typename T, size_t Capacity>
class RecentList {
  static_assert(Capacity > 0);

 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    const_iterator(const RecentList& list, size_t index) : list_(&list), index_(index) {}
    const T& operator*() const { return (*list_)[index_]; }
    const T* operator->() const { return &(*list_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }

   private:
    const RecentList* list_ = nullptr;
    size_t index_ = 0;
  };

  // The slot for a new entry, at the end; when the list is full it is the oldest entry's slot,
  // still holding that entry for the caller to overwrite.
  T& Push() {
    if (slots_.size() < Capacity) {
      if (slots_.empty())
        slots_.reserve(Capacity);
      return slots_.emplace_back();
    }
    T& slot = slots_[oldest_];
    oldest_ = (oldest_ + 1) % Capacity;
    return slot;
  }

  size_t size() const { return slots_.size(); }
  bool empty() const { return slots_.empty(); }
  const T& operator[](size_t i) const { return slots_[(oldest_ + i) % slots_.size()]; }
  const T& back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {*this, 0}; }
  const_iterator end() const { return {*this, size()}; }

 private:
  std::vector<T> slots_;
  size_t oldest_ = 0;  // index in slots_ of entry 0 once the list is full
};

}  // namespace engine
