/*
 * Start picks the label once and writes the version on it; the path in `label` decides where it
 * looks, so it has to be loaded before then.
 */
#include "services/screens/LoadingVersion.h"

#include "config/GameConfig.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/TemplateFields.h"

namespace mergefort {

void LoadingVersion::Start() {
  engine::Label* text = label.empty() ? gameObject()->GetComponent<engine::Label>()
                                      : gameObject()->FindComponent<engine::Label>(label);
  // A path that finds nothing does not fall back to the object's own label.
  if (text == nullptr) {
    engine::Engine::Get().log().Error("LoadingVersion: no label to show the version on");
    return;
  }
  text->text = GameConfig::AppVersion();
}

void LoadingVersion::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadString(fields, "label", &label, context);
}

}  // namespace mergefort
