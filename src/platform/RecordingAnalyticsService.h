// The stand-in for an outside analytics service: it keeps what reached it instead of sending it
// anywhere. It keeps a count and the latest event only, so a long headless run does not grow it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/AnalyticsService.h"

namespace mergefort {

class RecordingAnalyticsService final : public AnalyticsService {
 public:
  explicit RecordingAnalyticsService(std::string_view serviceName) : serviceName_(serviceName) {}

  std::string_view ServiceName() const override { return serviceName_; }
  void SendEvent(std::string_view eventName, const EventValues& eventValues) override;

  [[nodiscard]] int64_t receivedCount() const { return receivedCount_; }
  [[nodiscard]] const std::string& lastEventName() const { return lastEventName_; }
  [[nodiscard]] const EventValues& lastEventValues() const { return lastEventValues_; }

 private:
  std::string serviceName_;
  int64_t receivedCount_ = 0;
  std::string lastEventName_;
  EventValues lastEventValues_;
};

}  // namespace mergefort
