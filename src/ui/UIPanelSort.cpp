/*
 * Requests from SetDepth, the start hook and the enable hook all go through one delayed call,
 * whose run takes the render queue and depth of the view's panel and writes them to the panels of
 * this component's own object. The two hooks check the model first, while SetDepth requests
 * whatever the model is.
 */
#include "ui/UIPanelSort.h"

#include "engine/DelayedCalls.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Panel.h"
#include "engine/Resources.h"
#include "engine/TemplateFields.h"
#include "ui/ParticleSystemTool.h"

namespace mergefort {

namespace {

constexpr const char* kApplyCall = "UIPanelSort.Apply";

}  // namespace

void UIPanelSort::SetDepth(engine::Panel* panel, int depth) {
  m_panel = panel;
  m_depth = depth;
  Request();
}

void UIPanelSort::Start() {
  if (model == Model::OnStart)
    Request();
}

void UIPanelSort::OnEnable() {
  if (model == Model::OnEnable)
    Request();
}

void UIPanelSort::Request() {
  engine::DelayedCalls& delayed = engine::Engine::Get().delayed();
  delayed.Cancel(*this, kApplyCall);
  delayed.Invoke(*this, kApplyCall, DelayExecute, [this] { Apply(); });
}

void UIPanelSort::Apply() {
  const engine::Panel* base = m_panel.Get();
  // Without a view panel, a depth of 5 gives 3000 + 5 = 3005, and the effect's own depths stay as
  // they are.
  m_startingRenderQueue = (base != nullptr ? base->renderQueue : kDefaultRenderQueue) + m_depth;
  for (engine::Panel* effect : ParticleSystemTool::GetMaterialsByTargetEffect(*gameObject())) {
    // The view's panel may be among the collected ones. Writing to it would raise the base by the
    // offset again on each application.
    if (effect == base)
      continue;
    effect->renderQueue = m_startingRenderQueue;
    if (base != nullptr)
      effect->depth = base->depth;
  }
}

void UIPanelSort::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  int modelValue = static_cast<int>(model);
  if (engine::ReadInt(fields, "model", &modelValue, context)) {
    if (modelValue >= 0 && modelValue <= 2)
      model = static_cast<Model>(modelValue);
    else
      context.Error("UIPanelSort.model must be 0, 1 or 2, not " + std::to_string(modelValue));
  }
  engine::ReadInt(fields, "depth", &m_depth, context);
  float delay = DelayExecute;
  if (engine::ReadFloat(fields, "DelayExecute", &delay, context)) {
    if (delay >= 0)
      DelayExecute = delay;
    else
      context.Error("UIPanelSort.DelayExecute must not be negative");
  }
}

}  // namespace mergefort
