// The desktop client (SDL2 window, renderer, offscreen screenshots) as the program sees it.
#pragma once

#include "app/ClientEntry.h"

namespace mergefort::client {

ClientEntry Entry();  // the client's commands

}  // namespace mergefort::client
