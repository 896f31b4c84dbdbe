// A component whose every-frame hook runs whatever the test puts there.
#pragma once

#include <functional>

#include "engine/Component.h"

namespace mergefort::testing {

class Hook : public engine::Component {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate)
      onUpdate();
  }
};

}  // namespace mergefort::testing
