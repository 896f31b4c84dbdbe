// A map model's own setting: whether the main camera's colour grading is on while it shows.
#pragma once

#include "engine/Component.h"
#include "engine/SessionState.h"

namespace mergefort {

class Map : public engine::Component {
 public:
  static inline engine::SessionState<bool> colorGrading{true};  // what the renderer applies
  bool camMask = true;
  void Start() override;
  // Field: "camMask".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;
};

}  // namespace mergefort
