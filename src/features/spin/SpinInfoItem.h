// One line of the spin wheel's odds: a row's name ("lblName") and its diamond-spin weight shown
// as a percentage ("lblProbability").
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Label;
}  // namespace engine

namespace mergefort {

class TurntableData;

class SpinInfoItem : public engine::Component {
 public:
  void Awake() override;
  void Refresh(const TurntableData& row);

 private:
  engine::Ref<engine::Label> lblName, lblProbability;
};

}  // namespace mergefort
