// The outcome of a rewarded video, posted as the payload of OnViewVideo. Only Fail and Reward are
// ever posted; the numbers are fixed.
#pragma once

namespace mergefort {

enum class VideoCallBack : int {
  Start = 0,
  End = 1,
  Fail = 2,    // ended without the reward
  Reward = 3,  // watched until the network granted the reward
  Close = 4,
};

}  // namespace mergefort
