// The message of a caught exception, for the log lines of engine phases that run user code and
// must go on with the rest of the frame when some of it throws.
#pragma once

#include <exception>
#include <string>

namespace engine {

inline std::string ExceptionText(const std::exception_ptr& error) {  // what(), or a placeholder
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown exception";
  }
}

}  // namespace engine
