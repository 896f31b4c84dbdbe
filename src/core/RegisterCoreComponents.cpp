/*
 * Enters the core's scene component in the caller's registry under its type name.
 */
#include "core/RegisterCoreComponents.h"

#include "core/TriggerElement.h"
#include "engine/Resources.h"

namespace mergefort {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
  registry.Register<TriggerElement>("TriggerElement");
}

}  // namespace mergefort
