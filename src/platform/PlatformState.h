// What the simulated outside world does, as the host sets it (a script's `ads` and `video` lines):
// whether the ad network has a rewarded video ready and how a shown video ends, and whether the
// messaging service finds its dependencies. The stand-ins read it. It belongs to the host, like the
// device it stands for, so it outlives game sessions; the running session installs it, and without
// one a default state answers.
#pragma once

#include <optional>
#include <string_view>

namespace mergefort {

enum class VideoOutcome {
  Reward,    // watched until the network granted the reward, then closed
  Fail,      // closed before the reward was granted
  ShowFail,  // the network failed to show it
};

const char* VideoOutcomeName(VideoOutcome outcome);  // "reward", "fail", "showfail"
std::optional<VideoOutcome> VideoOutcomeByName(std::string_view name);

struct PlatformState {
  bool adsAvailable = true;                          // the network has a rewarded video ready
  VideoOutcome videoOutcome = VideoOutcome::Reward;  // how every video shown from now on ends
  bool messagingAvailable = true;  // the push-messaging service finds its dependencies

  // The state installed by the host for the running session, or a default one.
  static PlatformState& Current();
  // Makes `state` current (none: back to the default); returns the one it replaces.
  static PlatformState* Install(PlatformState* state);
};

}  // namespace mergefort
