// The outcome of an operation that can fail for a reason the user should read: a value, or a
// failure with a message that names what is wrong.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace mergefort {

struct Failure {
  std::string message;
};

struct Done {};  // the value of an operation that only succeeds or fails

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}            // NOLINT: implicit, like the value
  Result(Failure failure) : state_(std::move(failure)) {}  // NOLINT: implicit, like the value

  bool ok() const { return std::holds_alternative<T>(state_); }
  const T& value() const {
    assert(ok());
    return std::get<T>(state_);
  }
  T& value() {
    assert(ok());
    return std::get<T>(state_);
  }
  const std::string& error() const {
    assert(!ok());
    return std::get<Failure>(state_).message;
  }

 private:
  std::variant<T, Failure> state_;
};

using Status = Result<Done>;

}  // namespace mergefort
