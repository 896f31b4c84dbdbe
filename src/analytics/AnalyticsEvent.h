// The one place through which the game reports what the player does. Named events go to the
// attribution service and then to the usage-statistics service; by-id, level and resource events
// reach no service. Every call is also kept, with the services it reached, in the session's record
// of analytics calls (the most recent kMaxRecordedCalls of them), which the state dump shows, and
// appended to the journal file kJournalName in the save folder, one JSON object a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/AnalyticsResource.h"
#include "engine/Component.h"
#include "engine/SessionState.h"
#include "platform/AnalyticsService.h"

namespace mergefort {

enum class AnalyticsCallKind {
  Event,
  EventById,
  LevelStart,
  LevelComplete,
  LevelFail,
  ResourceAdd,
  ResourceSubtract,
};

[[nodiscard]] std::string_view AnalyticsCallKindName(AnalyticsCallKind kind);

struct AnalyticsCall {
  AnalyticsCallKind kind = AnalyticsCallKind::Event;
  std::string name;   // the event name or id, the level (progressions joined by ':'), the currency
  std::string value;  // the by-id value, the fail score or the resource amount; empty when none
  EventValues parameters;             // the event's parameters; a resource's itemType and itemId
  std::vector<std::string> services;  // the services the call reached, in order
};

// A scene component that exists once: a second copy destroys its object.
class AnalyticsEvent : public engine::Component {
 public:
  static inline engine::SceneInstance<AnalyticsEvent> Instance;
  static constexpr size_t kMaxRecordedCalls = 4096;
  static constexpr std::string_view kJournalName = "analytics.jsonl";

  void Awake() override;
  void OnDestroy() override;

  static void SendEvent(std::string_view eventName, const EventValues& eventValues = {});
  static void SendEventByID(std::string_view eventId, std::string_view value = {});

  static void LevelStartEvent(std::string_view levelName);
  static void LevelStartEvent(std::string_view progression01, std::string_view progression02,
                              std::string_view progression03);
  static void LevelCompleteEvent(std::string_view levelName);
  static void LevelCompleteEvent(std::string_view progression01, std::string_view progression02,
                                 std::string_view progression03);
  static void LevelFailEvent(std::string_view levelName, int score);
  static void LevelFailEvent(std::string_view progression01, std::string_view progression02,
                             std::string_view progression03, int score);

  static void ResourceAddEvent(AnalyticsResourceCurrency currency, float amount,
                               AnalyticsResourceItemType itemType, AnalyticsResourceItemId itemId);
  static void ResourceAddEvent(std::string_view currency, float amount, std::string_view itemType,
                               std::string_view itemId);
  static void ResourceSubtractEvent(AnalyticsResourceCurrency currency, float amount,
                                    AnalyticsResourceItemType itemType,
                                    AnalyticsResourceItemId itemId);
  static void ResourceSubtractEvent(std::string_view currency, float amount,
                                    std::string_view itemType, std::string_view itemId);

  // Named events go to these for the rest of the session (none keeps that service); until then,
  // to recording stand-ins.
  static void UseServices(std::unique_ptr<AnalyticsService> attribution,
                          std::unique_ptr<AnalyticsService> usageStats);
  [[nodiscard]] static const AnalyticsService& attributionService();
  [[nodiscard]] static const AnalyticsService& usageStatsService();

  // The most recent calls of the session, oldest first, and how many calls it has made in all.
  [[nodiscard]] static const std::deque<AnalyticsCall>& RecordedCalls();
  [[nodiscard]] static int64_t CallCount();
  // Where this session's calls are appended; empty without a save folder.
  [[nodiscard]] static std::string JournalPath();
};

}  // namespace mergefort
