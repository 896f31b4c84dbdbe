/*
 * Resolves the template's paths into wrapper references on waking, then passes the engine's
 * callbacks on to the wrappers. LoadFields has to store the paths before Awake looks them up
 * through Slot; after that the callbacks use only the references, and a null one is skipped.
 */
#include "services/ads/SDKManager.h"

#include "core/DebugTool.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "services/ads/AdMediationSDK.h"

namespace mergefort {

void SDKManager::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadString(fields, "attribution", &attributionPath_, context);
  engine::ReadString(fields, "usageStats", &usageStatsPath_, context);
  engine::ReadString(fields, "adMediation", &adMediationPath_, context);
  engine::ReadString(fields, "messaging", &messagingPath_, context);
}

template <class T>
T* SDKManager::Slot(const std::string& path) const {
  // An empty path is a slot left out on purpose, so it gives null without an error; a path that
  // leads to no wrapper is logged.
  if (path.empty())
    return nullptr;
  T* wrapper = gameObject()->FindComponent<T>(path);
  if (wrapper == nullptr)
    engine::Engine::Get().log().Error("SDKManager: no wrapper at \"" + path + "\"");
  return wrapper;
}

void SDKManager::Awake() {
  // A second copy returns before it fills its slots, so its own enable, disable and pause calls
  // find null references and leave the ad wrapper alone.
  if (Instance != nullptr && Instance != this) {
    gameObject()->Destroy();
    return;
  }
  Instance.Set(this);
  attribution = Slot<AttributionSDK>(attributionPath_);
  usageStats = Slot<UsageStatsSDK>(usageStatsPath_);
  adMediation = Slot<AdMediationSDK>(adMediationPath_);
  messaging = Slot<MessagingSDK>(messagingPath_);
  if (attribution)
    attribution->InitAttribution();
  if (usageStats)
    usageStats->InitUsageStats();
  if (messaging)
    messaging->InitMessaging();
}

void SDKManager::OnEnable() {
  if (adMediation)
    adMediation->AddEvent();
}

void SDKManager::OnDisable() {
  if (adMediation)
    adMediation->RemoveEvent();
}

void SDKManager::OnDestroy() {
  // Only the copy held in Instance cleans up, so the end of a duplicate leaves messaging and
  // Instance as they are.
  if (Instance != this)
    return;
  if (messaging)
    messaging->ClearDestroy();
  Instance.Clear(this);
}

void SDKManager::OnApplicationPause(bool pause) {
  DebugTool::Log(std::string("SDKManager OnApplicationPause:") + (pause ? "true" : "false"));
  if (adMediation)
    adMediation->SetPause(pause);
}

}  // namespace mergefort
