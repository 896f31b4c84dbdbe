/*
 * Reports the evolution cooldown, what an evolution would pay now, and its dialog. All but the
 * dialog is read through static calls and works without the view; only "dialog" turns null when
 * there is none.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "config/GameConfig.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "features/tech/EvolutionRules.h"
#include "features/tech/EvolutionView.h"
#include "features/tech/TechShopView.h"
#include "game/GameManager.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

nlohmann::json Dialog(const EvolutionView* view) {
  if (view == nullptr)
    return nullptr;
  const engine::GameObject* effect = view->gameObject()->Find("Content/GroupVfx");
  // The effect is found by its path inside the dialog, so renaming either object there makes this
  // read false instead of failing.
  return {{"open", view->IsOpen()}, {"effect", effect != nullptr && effect->activeInHierarchy()}};
}

}  // namespace

nlohmann::json DumpEvolution(GameSession&) {
  // No stored start is a valid state: "start" is then null, and the empty optional is still handed
  // to LeftTime, which decides what "left" is.
  const std::optional<int64_t> start = TechShopView::StoredEvolutionStart();
  const int64_t left =
      EvolutionRules::LeftTime(start, ViewTools::GetTimeStamp(), GameConfig::EnvolutionTimes);
  const auto* view =
      Singleton<ViewManager>::GetSingleton().GetView<EvolutionView>(ViewName::EvolutionView);
  return {{"start", start ? nlohmann::json(*start) : nullptr},
          {"left", left},
          {"crystalsNow", EvolutionView::GetCrystalCount()},
          {"evolutioning", GameManager::isEvolutioning.Get()},
          {"dialog", Dialog(view)}};
}

}  // namespace mergefort
