// A bare game session (no scene) on the shipped tables with every data module registered, the
// store filled beforehand as a test needs it, and recorders for the events a test watches.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/modules/BoostsShopModule.h"
#include "config/modules/BuyLevelUpModule.h"
#include "config/modules/ConfModule.h"
#include "config/modules/DownGiftModule.h"
#include "config/modules/MergeItemModule.h"
#include "config/modules/ModuleManager.h"
#include "config/modules/QuestsModule.h"
#include "config/modules/ShopItemModule.h"
#include "config/modules/SignInModule.h"
#include "config/modules/StageModule.h"
#include "config/modules/TreasureGiftModule.h"
#include "config/modules/TurntableModule.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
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
