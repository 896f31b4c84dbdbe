// What the main screen's files (MainView.cpp and MainView_*.cpp) share and nobody else needs.
#pragma once

#include "core/Singleton.h"
#include "player/PlayerInfo.h"

namespace mergefort::mainview {

inline PlayerInfo& Player() {
  return Singleton<PlayerInfo>::GetSingleton();
}

}  // namespace mergefort::mainview
