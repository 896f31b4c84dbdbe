#pragma once

#include "engine/Component.h"

namespace mergefort {

// Turns its object about its vertical axis by `speed` degrees a second while isRotate.
class RotateItem : public engine::Component {
 public:
  bool isRotate = true;
  float speed = 20;

  void Update() override;
  // Keys "isRotate", "speed".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;
};

}  // namespace mergefort
