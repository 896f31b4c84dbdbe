// The base of board cells, pieces and list items: creation runs Init and then OnRegisterEvent,
// destruction runs OnCancelEvent, so that a subclass looks up its parts in one place and adds and
// removes its listeners in a matching pair.
#pragma once

#include "engine/Component.h"

namespace mergefort {

class ItemBase : public engine::Component {
 public:
  void Awake() override {
    Init();
    OnRegisterEvent();
  }
  void OnDestroy() override { OnCancelEvent(); }

  virtual void Init() {}
  virtual void OnRegisterEvent() {}
  virtual void OnCancelEvent() {}
};

}  // namespace mergefort
