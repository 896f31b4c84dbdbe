// The host of one task channel: a bare component on its own scene object ("Time Script") that
// runs the channel's routines. Destroying the object stops them all.
#pragma once

#include <concepts>
#include <utility>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Routines.h"

namespace mergefort {

class CoroutineScript : public engine::Component {
 public:
  // Starts `routine` on this host; it runs to its first wait at once. (A template so that only
  // code that starts routines needs the routine type complete.)
  template <std::same_as<engine::Routine> R>
  engine::RoutineHandle CreateCoroutine(R routine) {
    return engine::Engine::Get().routines().Start(*this, std::move(routine));
  }
  void DestroyCoroutine();  // destroys this host's object, stopping its routines
};

}  // namespace mergefort
