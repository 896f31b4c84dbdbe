#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "board/MainView.h"
#include "core/Singleton.h"
#include "player/PlayerInfo.h"

namespace mergefort {

nlohmann::json DumpGoldPerSecond(GameSession&) {
  const MainView* main = MainView::Instance;
  if (main == nullptr)
    return nullptr;
  // The shown rate as the profile holds it, and the best-five rate that sizes rewards.
  return {
      {"shown", Singleton<PlayerInfo>::GetSingleton().ScendGold()},
      {"bestFive", main->GetItemsScendGold()},
  };
}

}  // namespace mergefort
