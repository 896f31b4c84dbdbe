/*
 * Stops a channel's routines by destroying the object that hosts them.
 */
#include "core/CoroutineScript.h"

#include "engine/GameObject.h"

namespace mergefort {

void CoroutineScript::DestroyCoroutine() {
  engine::Destroy(gameObject());
}

}  // namespace mergefort
