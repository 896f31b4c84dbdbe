/*
 * Reports the player's sign-in record and, when the sign-in view exists, what that view shows. The
 * record comes from PlayerInfo, so it does not depend on the view.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "core/Singleton.h"
#include "features/signin/SignInView.h"
#include "modules/ModuleManager.h"
#include "modules/SignInModule.h"
#include "player/PlayerInfo.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

nlohmann::json DumpSignIn(GameSession&) {
  const PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  // "view" starts as null so that the key is present either way.
  nlohmann::json dump = {{"days", player.SignInDays()},
                         {"isSignIn", player.IsSignIn},
                         {"lastDay", player.SignInTime()},
                         {"view", nullptr}};
  const auto* view =
      Singleton<ViewManager>::GetSingleton().GetView<SignInView>(ViewName::SignInView);
  // "next" is null when the view has no current day; both branches are wrapped as json because a
  // conditional needs one common type.
  if (view != nullptr)
    dump["view"] = {
        {"open", view->IsOpen()},
        {"next", view->curDayData != nullptr ? nlohmann::json(view->curDayData->Data().id)
                                             : nlohmann::json(nullptr)},
        {"claimable", view->claimButtonsShown()},
        {"flying", view->flying()}};
  return dump;
}

}  // namespace mergefort
