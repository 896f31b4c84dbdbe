// One decorative light around the spin wheel: a lit picture "picLight" and an unlit one
// "picDark", children of its object.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace mergefort {

class TurntablePoint : public engine::Component {
 public:
  bool IsLight = false;

  void Awake() override;  // finds the two pictures
  // On: the lit picture in `color`, the unlit one hidden; off: the other way round.
  void SetLight(bool on, engine::Color color = {});

 private:
  engine::Ref<engine::Sprite> picLight, picDark;
};

}  // namespace mergefort
