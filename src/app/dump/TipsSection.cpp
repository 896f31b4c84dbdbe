/*
 * Lists the tips that the banner currently reports as shown, each with its text and time.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "core/Singleton.h"
#include "services/tips/TipsView.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

nlohmann::json DumpTips(GameSession&) {
  nlohmann::json tips = nlohmann::json::array();
  // Asked before GetSingleton, so that a dump does not create the manager; the result is then an
  // empty array.
  if (!Singleton<ViewManager>::Exists())
    return tips;
  const auto* banner = Singleton<ViewManager>::GetSingleton().GetView<TipsView>(ViewName::TipsView);
  if (banner == nullptr)
    return tips;
  for (const TipsView::ShownTip& tip : banner->shown())
    tips.push_back({{"text", tip.text}, {"time", tip.time}});
  return tips;
}

}  // namespace mergefort
