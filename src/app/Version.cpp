/*
 * Hands out MERGEFORT_VERSION, a macro that the build has to define.
 */
#include "app/Version.h"

namespace mergefort {
const char* Version() {
  return MERGEFORT_VERSION;
}
}  // namespace mergefort
