// The common base of the wrappers of the outside services (ads, messaging, usage statistics,
// attribution), which the service manager holds and starts by kind.
#pragma once

#include "engine/Component.h"

namespace mergefort {

class BaseSDK : public engine::Component {};

}  // namespace mergefort
