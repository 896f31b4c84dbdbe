// The common base of the platform-service wrappers that SDKManager holds (ads, messaging, usage
// statistics, attribution). SDKManager starts each wrapper but the ad one with Init, in a fixed
// order, and lets each go with ClearDestroy when it goes itself.
#pragma once

#include "engine/Component.h"

namespace mergefort {

class BaseSDK : public engine::Component {
 public:
  virtual void Init() {}          // start the service
  virtual void ClearDestroy() {}  // drop the service's handlers
};

}  // namespace mergefort
