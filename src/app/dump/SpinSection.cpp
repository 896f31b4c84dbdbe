/*
 * Reports the spin wheel as JSON: the player's remaining spins, the first-spin flag and the
 * pending reward, then the wheel page if the menu holds one. DumpSpin finds the page through
 * MenuView and hands it to Page, which reads the motion, the lights and, through UnderPointer, the
 * segment at the wheel's present rotation.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "features/menu/MenuView.h"
#include "features/spin/TurntableRewardItem.h"
#include "features/spin/TurntableView.h"
#include "modules/TurntableModule.h"
#include "modules/TurntableReward.h"
#include "player/PlayerInfo.h"
#include "player/PlayerPrefsTool.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

const char* LightsMode(TurntableLights::Mode mode) {
  switch (mode) {
    case TurntableLights::Mode::Chase:
      return "chase";
    case TurntableLights::Mode::Flash:
      return "flash";
    case TurntableLights::Mode::Blink:
      return "blink";
    case TurntableLights::Mode::Off:
      break;
  }
  // Off leaves the switch to end here, as would a value outside the enumerators.
  return "off";
}

// The row id of the segment whose window holds the wheel's rotation; null between windows.
nlohmann::json UnderPointer(const TurntableView& page) {
  // Normalized first, as the segments' windows are compared with this value; Page reports the same
  // figure as "rotation".
  const double shown = TurntableMotion::Normalized(page.motion.Rotation());
  for (const auto& segment : page.turntableRewards) {
    // Both ends of a window count: a window from 10 to 50 still holds 50. If two windows share an
    // edge, the earlier segment in the list wins.
    if (segment && segment->data != nullptr && segment->stopAngleMin <= shown &&
        shown <= segment->stopAngleMax)
      return segment->data->Data().id;
  }
  return nullptr;
}

nlohmann::json Page(const TurntableView& page) {
  const TurntableMotion& m = page.motion;
  return {{"open", page.IsOpen()},
          {"phase", ToString(m.rotateState)},
          {"turning", m.isRotate},
          {"angle", m.angle},
          {"allAngle", m.allAngle},
          {"rotation", TurntableMotion::Normalized(m.Rotation())},
          {"underPointer", UnderPointer(page)},
          {"rewardID", page.rewardID},
          {"busy", page.busy()},
          {"isRewardVideo", page.isRewardVedio},
          {"lights", {{"mode", LightsMode(page.lights.mode())}, {"lit", page.lights.litCount()}}}};
}

}  // namespace

nlohmann::json DumpSpin(GameSession&) {
  const PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  nlohmann::json dump = {
      {"spinsLeft", player.TurntableCount()},
      {"firstSpinDone", PlayerPrefsTool::HasKey(PlayerPrefsTool::PlayerInfo_IsFirst_Turntable)},
      {"pendingReward", TurntableReward::Pending()},
      {"page", nullptr}};
  const auto* menu = Singleton<ViewManager>::GetSingleton().GetView<MenuView>(ViewName::MenuView);
  // The cast gives null when the menu has no such page or the page is of another type, and "page"
  // then stays null.
  if (const auto* page = menu != nullptr
                             ? dynamic_cast<const TurntableView*>(menu->Page(MenuViewType::Spin))
                             : nullptr)
    dump["page"] = Page(*page);
  return dump;
}

}  // namespace mergefort
