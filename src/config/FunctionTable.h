// The unlockable functions, one record per Function, in the order they were first listed: a later
// record of a function replaces the earlier one where that one stands. The order decides which
// function opens when two share an unlock level: the first listed.
#pragma once

#include <stdexcept>
#include <vector>

#include "config/FunctionUnLock.h"

namespace mergefort {

class FunctionTable {
 public:
  void Set(const FunctionUnLock& record) {
    if (FunctionUnLock* existing = Find(record.function))
      *existing = record;
    else
      records_.push_back(record);
  }
  [[nodiscard]] FunctionUnLock* Find(Function function) {
    for (FunctionUnLock& record : records_) {
      if (record.function == function)
        return &record;
    }
    return nullptr;
  }
  [[nodiscard]] const FunctionUnLock* Find(Function function) const {
    return const_cast<FunctionTable*>(this)->Find(function);
  }
  // The record of `function`; throws std::out_of_range when there is none.
  [[nodiscard]] const FunctionUnLock& at(Function function) const {
    if (const FunctionUnLock* record = Find(function))
      return *record;
    throw std::out_of_range("no unlockable function record");
  }
  [[nodiscard]] bool IsUnLock(Function function) const {
    const FunctionUnLock* record = Find(function);
    return record != nullptr && record->isUnLock;
  }
  [[nodiscard]] size_t size() const { return records_.size(); }

  auto begin() { return records_.begin(); }
  auto end() { return records_.end(); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

 private:
  std::vector<FunctionUnLock> records_;
};

}  // namespace mergefort
