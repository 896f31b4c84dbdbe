/*
 * Bundles the window and screenshot commands into one entry value.
 */
#include "app/client/Client.h"

#include "app/client/GameWindow.h"
#include "app/client/Screenshot.h"

namespace mergefort::client {

ClientEntry Entry() {
  return {Play, TakeScreenshot};
}

}  // namespace mergefort::client
