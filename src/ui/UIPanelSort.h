// Puts an effect shown inside a view into the view's draw order. Our effects draw through panels
// of their own (the Panel components on the effect object and below it); applying gives each of
// them the render queue of the view's panel plus an offset and, when there is a view panel, that
// panel's depth, so the offset orders the effect just above the view and below later dialogs.
//
// An application runs DelayExecute seconds after it is asked for; a new request replaces a
// pending one. Requests come from SetDepth, from the first start (model OnStart) and from every
// enabling (model OnEnable).
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Panel;
}

namespace mergefort {

class UIPanelSort : public engine::Component {
 public:
  enum class Model { None = 0, OnStart = 1, OnEnable = 2 };
  static constexpr int kDefaultRenderQueue = 3000;  // the base without a panel

  Model model = Model::None;
  int m_depth = 0;  // offset from the panel's render queue
  engine::Ref<engine::Panel> m_panel;
  int m_startingRenderQueue = 0;  // the render queue last applied
  float DelayExecute = 0;         // seconds from a request to its application

  void SetDepth(engine::Panel* panel, int depth);
  void Apply();  // at once, without waiting

  void Start() override;
  void OnEnable() override;
  // Keys "model" (0, 1 or 2), "depth" (the offset), "DelayExecute" (seconds, 0 or more).
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  void Request();
};

}  // namespace mergefort
