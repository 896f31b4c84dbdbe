// The payload of OnViewVideo: how a rewarded video ended, and who asked for it. Only the asker
// pays its reward; others may count it (the quests count every rewarded video).
#pragma once

#include <string>

#include "services/ads/VideoCallBack.h"

namespace mergefort {

struct VideoResult {
  VideoCallBack callBack = VideoCallBack::Fail;  // Reward or Fail
  std::string requester;                         // the name the asker gave ShowVideoAD
};

}  // namespace mergefort
