/*
 * Reports the guide's current step, whether it is showing, and the ids of the steps already
 * played, in the order of listGuide.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "services/guide/NewUserGuideView.h"

namespace mergefort {

nlohmann::json DumpGuide(GameSession&) {
  NewUserGuideView* guide = NewUserGuideView::Instance;
  if (guide == nullptr)
    return nullptr;
  nlohmann::json played = nlohmann::json::array();
  for (const UserGuide& step : guide->listGuide) {
    if (step.IsPlay())
      played.push_back(step.id);
  }
  return {{"NowGuideID", guide->NowGuideID}, {"played", played}, {"showing", guide->IsShowing()}};
}

}  // namespace mergefort
