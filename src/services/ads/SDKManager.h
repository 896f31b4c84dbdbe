// Holds the platform-service wrappers and starts them: attribution, usage statistics and
// messaging, in that order, each only when its slot is set (the ad wrapper needs no start). While
// it is active the ad wrapper hears the ad service's notices. It exists once: a second copy
// destroys its object.
//
// The slots are set in its template as paths below its object ("adMediation": "AdMediation");
// a slot left out is absent, and everything that uses one checks first.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/SessionState.h"
#include "platform/AttributionSDK.h"
#include "platform/MessagingSDK.h"
#include "platform/UsageStatsSDK.h"

namespace mergefort {

class AdMediationSDK;

class SDKManager : public engine::Component {
 public:
  static inline engine::SceneInstance<SDKManager> Instance;

  engine::Ref<AttributionSDK> attribution;
  engine::Ref<UsageStatsSDK> usageStats;
  engine::Ref<AdMediationSDK> adMediation;
  engine::Ref<MessagingSDK> messaging;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool pause) override;
  // Keys "attribution", "usageStats", "adMediation", "messaging": paths below this object of the
  // objects carrying the wrappers.
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  template <class T>
  T* Slot(const std::string& path) const;

  std::string attributionPath_, usageStatsPath_, adMediationPath_, messagingPath_;
};

}  // namespace mergefort
