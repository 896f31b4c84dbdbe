#include "app/client/Client.h"

namespace mergefort::client {

// Until the client is written its commands are absent, and the program says so.
ClientEntry Entry() {
  return {};
}

}  // namespace mergefort::client
