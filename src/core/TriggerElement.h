// A scene component that turns a body entering its trigger volume into an event post, with the
// entering collider (engine::Collider*) as the payload. The mode limits which bodies count.
#pragma once

#include <string>

#include "core/EventNameList.h"
#include "engine/Component.h"

namespace mergefort {

enum class RSTriggerMode : int {
  None = 0,        // every body
  OnlyTag = 1,     // bodies whose object's tag is TagLimit
  OnlyName = 2,    // bodies whose object's name is NameLimit
  TagAndName = 3,  // both
};

class TriggerElement : public engine::Component {
 public:
  RSTriggerMode triggerMode = RSTriggerMode::None;
  EventNameList eventID = EventNameList::eEventNone;
  std::string TagLimit;
  std::string NameLimit;

  void OnTriggerEnter(engine::Collider& other) override;
  // Fields "triggerMode" and "eventID", each a member name or its number, "TagLimit", "NameLimit".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

  [[nodiscard]] bool Accepts(const engine::Collider& other) const;
};

}  // namespace mergefort
