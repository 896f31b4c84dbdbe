// Running the game's code from an engine phase. A hook, routine, delayed call or tween callback
// that throws must not take the frame down with it: the engine catches the exception, logs it
// with what was running and where, and goes on with the rest of the frame.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Log.h"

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

// Runs `call`, the hook `hook` ("Start", "Update", "OnTriggerEnter", "click", ...) of a component
// on `object`; an exception is logged as "<hook> on '<object path>' ended by an exception: ...".
template <class F>
void RunGuarded(Log& log, std::string_view hook, const GameObject* object, F&& call) {
  try {
    call();
  } catch (...) {
    const std::string where = object != nullptr ? object->Path() : "a gone object";
    log.Error(std::string(hook) + " on '" + where +
              "' ended by an exception: " + ExceptionText(std::current_exception()));
  }
}

}  // namespace engine
