// A bare game session (no scene) on the shipped tables with every data module registered, the
// store filled beforehand as a test needs it, and recorders for the events a test watches.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "modules/BoostsShopModule.h"
#include "modules/BuyLevelUpModule.h"
#include "modules/ConfModule.h"
#include "modules/DownGiftModule.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "modules/QuestsModule.h"
#include "modules/ShopItemModule.h"
#include "modules/SignInModule.h"
#include "modules/StageModule.h"
#include "modules/TreasureGiftModule.h"
#include "modules/TurntableModule.h"
#include "player/PlayerInfo.h"
#include "support/EventRecorder.h"
#include "support/Harness.h"

namespace mergefort::testing {

inline void RegisterEveryModule() {
  Singleton<ModuleManager>::GetSingleton().RegisterGameModules();
}

class ProfileSession {
 public:
  explicit ProfileSession(PrefEntries prefs = {}, std::string clock = kDefaultClock)
      : harness_({.clock = std::move(clock), .scene = "", .prefs = std::move(prefs)}) {
    RegisterEveryModule();
  }
  Harness& harness() { return harness_; }
  engine::Prefs& prefs() { return harness_.engine().prefs(); }
  PlayerInfo& player() { return Singleton<PlayerInfo>::GetSingleton(); }

 private:
  Harness harness_;
};

}  // namespace mergefort::testing
