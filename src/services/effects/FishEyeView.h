// An item of a horizontally scrolling list that shrinks away from the list's centre: at the
// centre it is cellWidth x cellHeight, and it loses `factor` of a pixel per pixel of distance, down
// to 340 pixels away (a quarter smaller with the defaults). The list is the nearest ScrollView
// above it; its size is the item's own widget.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class ScrollView;
class Widget;
}  // namespace engine

namespace mergefort {

class FishEyeView : public engine::Component {
 public:
  float cellWidth = 340;
  float cellHeight = 340;
  float factor = 0.25f;

  // The size at a distance from the centre: 340 x (340 - min(distance, 340) x factor) / 340 for
  // each side, rounded to the nearest whole pixel.
  [[nodiscard]] float SizeAt(float cell, float distance) const;

  void Awake() override;
  void Update() override;
  // Keys "cellWidth", "cellHeight", "factor".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  engine::Ref<engine::ScrollView> list_;
  engine::Ref<engine::Widget> item_;
};

}  // namespace mergefort
