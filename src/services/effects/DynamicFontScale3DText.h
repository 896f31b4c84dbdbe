#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class TextMesh;
}  // namespace engine

namespace mergefort {

// Every frame makes its 3D text at `size` x `times` and scales the object by 3.2 / `times` on all
// axes: the same visible size, drawn at a finer resolution.
class DynamicFontScale3DText : public engine::Component {
 public:
  static constexpr float kVisibleScale = 3.2f;
  float size = 1;
  float times = 10;

  void Awake() override;
  void Update() override;
  // Keys "size", "times".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  engine::Ref<engine::TextMesh> text_;
};

}  // namespace mergefort
