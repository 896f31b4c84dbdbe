/*
 * Resizes a list item's widget every frame by its sideways distance from the scroll view's origin.
 * Awake finds the list and the widget, Update measures the distance, and SizeAt turns it into each
 * side's length.
 */
#include "services/effects/FishEyeView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ScrollView.h"
#include "engine/UiFields.h"
#include "engine/Widget.h"

namespace mergefort {

float FishEyeView::SizeAt(float cell, float distance) const {
  // Past one cell width the item shrinks no further. With the defaults, a distance of 170 gives
  // 340 x (340 - 42.5) / 340 = 297.5, rounded to 298; from 340 on it stays 255.
  const float d = std::clamp(distance, 0.0f, cellWidth);
  return std::round(cell * (cellWidth - d * factor) / cellWidth);
}

void FishEyeView::Awake() {
  list_ = gameObject()->GetComponentInParent<engine::ScrollView>();
  item_ = gameObject()->GetComponent<engine::Widget>();
  if (!list_ || !item_)
    engine::Engine::Get().log().Error("FishEyeView on " + gameObject()->Path() +
                                      ": needs a widget on its object and a scroll view above");
}

void FishEyeView::Update() {
  const engine::ScrollView* list = list_.Get();
  engine::Widget* item = item_.Get();
  if (list == nullptr || item == nullptr)
    return;
  // Measured in the list's own pixels from its centre, wherever the content has scrolled to.
  const engine::Vec3 local = list->transform().InverseTransformPoint(transform().position());
  const float distance = std::abs(local.x);
  item->width = SizeAt(cellWidth, distance);
  // SizeAt measures the shrinking against cellWidth for the height too, so both sides lose the
  // same share and the item keeps its proportions, apart from rounding.
  item->height = SizeAt(cellHeight, distance);
}

void FishEyeView::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  using namespace engine::uifields;
  constexpr float kMaxPixels = 10000;
  const Source source{fields, context, "FishEyeView"};
  // The lower bound of 1 matters: SizeAt divides by cellWidth.
  ReadFloatIn(source, "cellWidth", 1, kMaxPixels, cellWidth);
  ReadFloatIn(source, "cellHeight", 1, kMaxPixels, cellHeight);
  ReadFloatIn(source, "factor", 0, 1, factor);
}

}  // namespace mergefort
