// One segment of the spin wheel: the row it shows (icon "picIcon" and name "lblName", children of
// its object) and the window of the wheel's rotation, in degrees from 0 to 360, in which the
// pointer stands over it.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "features/spin/TurntableMotion.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace mergefort {

class TurntableData;

class TurntableRewardItem : public engine::Component {
 public:
  float stopAngleMin = 0;
  float stopAngleMax = 0;
  TurntableData* data = nullptr;  // the row it shows

  void Awake() override;
  void Refresh(TurntableData& row);
  [[nodiscard]] TurntableMotion::Window window() const { return {stopAngleMin, stopAngleMax}; }
  // Keys "stopAngleMin", "stopAngleMax".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  void FindWidgets();

  engine::Ref<engine::Sprite> picIcon;
  engine::Ref<engine::Label> lblName;
};

}  // namespace mergefort
