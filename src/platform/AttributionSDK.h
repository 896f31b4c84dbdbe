// The wrapper of the install-attribution service, started by the service manager (its slot
// "attribution"): it makes sure the scene holds the attribution package's object, from which the
// package starts itself.
#pragma once

#include <string>
#include <string_view>

#include "platform/BaseSDK.h"

namespace mergefort {

class AttributionSDK : public BaseSDK {
 public:
  static constexpr std::string_view kTrackerName = "AttributionTracker";  // the made object's name

  std::string trackerTemplate = "Prefab/Platform/AttributionTracker";  // carries the package

  // Without an AttributionTracker anywhere in the scene, makes one from trackerTemplate at the top
  // of the scene, so that it outlives scene changes.
  void InitAttribution();
  // Key "tracker": the resource path of trackerTemplate.
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;
};

}  // namespace mergefort
