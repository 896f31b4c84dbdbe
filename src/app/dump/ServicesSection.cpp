/*
 * Reports what the game has asked of the outside services, and separately the name of the active
 * scene. Messaging and usage statistics have helpers of their own, which read static state; only
 * the opened addresses and the scene come from the session.
 */
#include "analytics/AnalyticsEvent.h"
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "platform/AttributionTracker.h"
#include "platform/MessagingService.h"
#include "platform/UsageStatsService.h"

namespace mergefort {

namespace {

nlohmann::json Messaging() {
  const MessagingState& m = MessagingService::State();
  // The dependency status is optional: null means that none has been recorded, which differs from
  // any named status.
  return {{"dependencies", m.dependencies
                               ? nlohmann::json(std::string(DependencyStatusName(*m.dependencies)))
                               : nlohmann::json(nullptr)},
          {"collectionEnabled", m.collectionEnabled},
          {"userProperties", m.userProperties},
          {"topics", m.topics},
          {"permissionRequested", m.permissionRequested},
          {"handlers", m.handlers},
          {"messagesDelivered", m.messagesDelivered},
          {"tokensDelivered", m.tokensDelivered}};
}

nlohmann::json UsageStats() {
  // The options are written whether or not the service has started, so read them together with
  // "started".
  const UsageStatsService::Options& o = UsageStatsService::StartedWith();
  return {{"started", UsageStatsService::Started()},
          {"crashReporting", o.crashReporting},
          {"logging", o.logging},
          {"logLevel", std::string(UsageStatsService::LogLevelName(o.logLevel))},
          {"messaging", o.messaging}};
}

}  // namespace

nlohmann::json DumpServices(GameSession& session) {
  // The journal's path only decides between null and a name; what is written is the constant file
  // name, so the dump does not change with the folder the save lives in.
  return {{"messaging", Messaging()},
          {"usageStats", UsageStats()},
          {"attribution", {{"started", AttributionTracker::Started()}}},
          {"browser", session.engine().openedUrls()},
          {"analyticsJournal", AnalyticsEvent::JournalPath().empty()
                                   ? nlohmann::json(nullptr)
                                   : nlohmann::json(AnalyticsEvent::kJournalName)}};
}

// Null when the session has no scene; otherwise the scene object's own name.
nlohmann::json DumpScene(GameSession& session) {
  const engine::GameObject* scene = session.scene();
  return scene != nullptr ? nlohmann::json(scene->name()) : nlohmann::json(nullptr);
}

}  // namespace mergefort
