#include "app/client/Client.h"

#include "app/client/Screenshot.h"

namespace mergefort::client {

ClientEntry Entry() {
  return {{}, TakeScreenshot};
}

}  // namespace mergefort::client
