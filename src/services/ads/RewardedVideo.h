// A view's rewarded-video button, the way every one of them works:
//   1. Listen when the view opens (a listener of OnViewVideo), StopListening when it closes;
//   2. the view notes what it is asking for (a field of its own);
//   3. Request: shows a video when one is ready; else the tip "No more video, try later please"
//      (ShowNoAD) and nothing else;
//   4. in the listener, OutcomeOf tells the outcome of this view's own video, and nothing for a
//      video another view asked for: Reward pays, anything else restores the buttons.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/EventData.h"
#include "core/EventHandler.h"
#include "services/ads/VideoCallBack.h"

namespace mergefort {

// The sound "error_Tips" and the tip that no video is ready.
void ShowNoAD();

class RewardedVideo {
 public:
  explicit RewardedVideo(std::string_view requester) : requester_(requester) {}

  void Listen(EventHandler handler);  // once: listening already, it changes nothing
  void StopListening();
  // Shows a video for this requester when one is ready (true); else ShowNoAD (false).
  bool Request() const;
  // The outcome of this requester's video; none for another's, or for a payload of another kind.
  [[nodiscard]] std::optional<VideoCallBack> OutcomeOf(const EventData& data) const;
  [[nodiscard]] const std::string& requester() const { return requester_; }

 private:
  std::string requester_;
  std::optional<EventHandler> handler_;
};

}  // namespace mergefort
