/*
 * Ensures that the scene holds an AttributionTracker, instantiating the template under the root
 * only when a search from the root finds none.
 */
#include "platform/AttributionSDK.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/TemplateFields.h"
#include "platform/AttributionTracker.h"

namespace mergefort {

void AttributionSDK::InitAttribution() {
  engine::Engine& e = engine::Engine::Get();
  if (e.root().GetComponentInChildren<AttributionTracker>(true) != nullptr)
    return;
  engine::GameObject* tracker = e.resources().Instantiate(trackerTemplate, &e.root());
  // A missing template is logged and nothing is remembered, so a later call searches and tries
  // again.
  if (tracker == nullptr) {
    e.log().Error("attribution not started: no template " + trackerTemplate);
    return;
  }
  tracker->SetName(std::string(kTrackerName));
}

void AttributionSDK::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadString(fields, "tracker", &trackerTemplate, context);
}

}  // namespace mergefort
