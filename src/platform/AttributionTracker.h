// The stand-in for the install-attribution package's own component: the package starts itself
// from the object that carries it, with the key of the settings. Nothing leaves the machine; it
// keeps, for the state dump, whether it started. Its named events arrive through AnalyticsEvent.
#pragma once

#include "engine/Component.h"

namespace mergefort {

class AttributionTracker : public engine::Component {
 public:
  [[nodiscard]] static bool Started();  // this session

  void Awake() override;  // starts when the settings hold an attribution key
};

}  // namespace mergefort
