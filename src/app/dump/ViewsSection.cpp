#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "core/Singleton.h"
#include "ui/ViewManager.h"

namespace mergefort {

nlohmann::json DumpViews(GameSession&) {
  nlohmann::json views = nlohmann::json::array();
  // Dumping must not make the manager of a session that never opened a view.
  if (!Singleton<ViewManager>::Exists())
    return views;
  for (const ViewManager::ViewEntry& entry : Singleton<ViewManager>::GetSingleton().views()) {
    const ViewBase* view = entry.view.Get();
    if (view == nullptr)
      continue;
    views.push_back({{"name", entry.name}, {"active", view->IsActive()}, {"depth", view->depth()}});
  }
  return views;
}

}  // namespace mergefort
