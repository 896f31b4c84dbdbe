/*
 * Counts each event and overwrites the last one with copies of its name and values.
 */
#include "platform/RecordingAnalyticsService.h"

namespace mergefort {

void RecordingAnalyticsService::SendEvent(std::string_view eventName,
                                          const EventValues& eventValues) {
  ++receivedCount_;
  lastEventName_ = eventName;
  lastEventValues_ = eventValues;
}

}  // namespace mergefort
