/*
 * Shows one table row on a wheel segment and keeps a pointer to it, by which the page later finds
 * the segment that matches the drawn reward. Refresh may run before Awake, so either one can look
 * up the widgets. The stop window comes from the template through LoadFields.
 */
#include "features/spin/TurntableRewardItem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TemplateFields.h"
#include "modules/TurntableModule.h"

namespace mergefort {

void TurntableRewardItem::Awake() {
  FindWidgets();
  if (!picIcon || !lblName)
    engine::Engine::Get().log().Error("TurntableRewardItem " + gameObject()->Path() +
                                      ": needs picIcon and lblName");
}

void TurntableRewardItem::FindWidgets() {
  picIcon = gameObject()->FindComponent<engine::Sprite>("picIcon");
  lblName = gameObject()->FindComponent<engine::Label>("lblName");
}

void TurntableRewardItem::Refresh(TurntableData& row) {
  // The wheel fills its segments as it is made, which may come before their own creation hook.
  if (!picIcon || !lblName)
    FindWidgets();
  // The row is not copied: it has to outlive this segment or be replaced by another Refresh.
  data = &row;
  if (picIcon)
    picIcon->spriteName = row.Data().icon;
  if (lblName)
    lblName->text = row.Data().name;
}

void TurntableRewardItem::LoadFields(const nlohmann::json& fields,
                                     engine::TemplateContext& context) {
  engine::ReadFloat(fields, "stopAngleMin", &stopAngleMin, context);
  engine::ReadFloat(fields, "stopAngleMax", &stopAngleMax, context);
}

}  // namespace mergefort
