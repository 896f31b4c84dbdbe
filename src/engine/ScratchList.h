// A list borrowed for the length of one call and handed back with its memory, so that a call
// made again and again (destroying an object tree, say) allocates nothing once warm. A call nested
// in another one, as when a hook it runs makes the same call, borrows a list of its own.
#pragma once

#include <utility>
#include <vector>

namespace engine {

template <class T>
class ScratchList {
 public:
  ScratchList() {
    if (!Spare().empty()) {
      list_ = std::move(Spare().back());
      Spare().pop_back();
    }
  }
  ~ScratchList() {
    list_.clear();
    Spare().push_back(std::move(list_));
  }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

  std::vector<T>& operator*() { return list_; }
  std::vector<T>* operator->() { return &list_; }

 private:
  static std::vector<std::vector<T>>& Spare() {
    thread_local std::vector<std::vector<T>> spare;
    return spare;
  }
  std::vector<T> list_;
};

}  // namespace engine
