#include "ui/ViewManager.h"

#include <algorithm>
#include <string>

#include "config/GameConfig.h"
#include "core/DebugTool.h"
#include "core/Singleton.h"
#include "engine/Drag.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "player/PlayerInfo.h"
#include "player/PlayerPrefsTool.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

constexpr int kEvolutionItemLevel = 6;  // the guide leads to the tech shop past this level

// Banners and the quit dialog sit at fixed depths of their own; counting them would push every
// later dialog above them, hiding the banner under it or covering the quit dialog.
bool LeftOutOfMaxDepth(std::string_view name) {
  return name == ViewName::TipsView || name == ViewName::QuitView;
}

}  // namespace

void ViewManager::SetRoot(engine::GameObject* root) {
  UIRoot = root;
}

ViewBase* ViewManager::Find(std::string_view viewName) const {
  auto it = dicView.find(viewName);
  return it != dicView.end() ? it->second.Get() : nullptr;
}

void ViewManager::Reject(std::string_view viewName, const std::string& why) {
  if (engine::Engine* e = engine::Engine::TryGet())
    e->log().Error("view \"" + std::string(viewName) + "\": " + why);
}

engine::GameObject* ViewManager::Parent() {
  if (engine::GameObject* root = UIRoot.Get())
    return root;
  if (!warnedNoRoot_) {
    warnedNoRoot_ = true;
    engine::Engine::Get().log().Warning(
        "views are opened before the UI root was set; they hang below the scene root");
  }
  return nullptr;
}

ViewBase* ViewManager::Create(std::string_view viewName) {
  engine::Engine& e = engine::Engine::Get();
  engine::Resources& resources = e.resources();
  const std::string path = std::string(GameConfig::ResourcesPath_UIView) + std::string(viewName);
  const bool hasClass = resources.components().Find(viewName) != nullptr;
  std::shared_ptr<const engine::Template> tmpl = resources.LoadTemplate(path);
  if (tmpl == nullptr) {
    Reject(viewName,
           hasClass ? "its view class has no template " + path : "there is no template " + path);
    return nullptr;
  }
  engine::GameObject* object = resources.Instantiate(tmpl.get(), Parent());
  if (object == nullptr) {
    Reject(viewName, "the template " + path + " could not be built");
    return nullptr;
  }
  ViewBase* view = object->GetComponent<ViewBase>();
  if (view == nullptr || view->GetViewName() != viewName) {
    std::string why = view == nullptr
                          ? "the root of " + path + " carries no view class"
                          : "the view class on the root of " + path + " is the view \"" +
                                std::string(view->GetViewName()) + "\"";
    if (!hasClass)
      why += "; no view class is registered under that name";
    object->Destroy();
    Reject(viewName, why);
    return nullptr;
  }
  object->transform().SetLocalPosition({0, 0, 0});
  object->transform().SetLocalScale({1, 1, 1});
  // A view whose object was destroyed from outside is made afresh; its old entry goes.
  std::erase_if(listView, [](const ViewEntry& entry) { return !entry.view; });
  std::erase_if(listMutexView, [](const engine::Ref<ViewBase>& v) { return !v; });
  dicView[std::string(viewName)] = view;
  listView.push_back({std::string(viewName), view});
  return view;
}

ViewBase* ViewManager::Open(std::string_view viewName, std::any value) {
  ViewBase* view = Find(viewName);
  if (view == nullptr) {
    view = Create(viewName);
    if (view == nullptr)
      return nullptr;
    if (view->IsMutex()) {
      listMutexView.push_back(view);
      CloseAllMutexView();
    }
  } else if (view->IsMutex()) {
    CloseAllMutexView();
  }
  PlaceByName(*view);
  if (value.has_value())
    view->OnOpen(value);
  else
    view->OnOpen();
  return view;
}

void ViewManager::PlaceByName(ViewBase& view) {
  const std::string_view name = view.GetViewName();
  if (name == ViewName::MainView) {
    view.SetDepth(baseDepth);
  } else if (name == ViewName::TipsView) {
    view.SetDepth(kTipsDepth);
  } else if (name == ViewName::QuitView) {
    view.SetDepth(kQuitDepth);
  } else {
    view.SetDepth(GetViewMaxDepth() + kDepthStep);
    GameConfig::IsOpenView = true;
    engine::Drag::SetGloballyEnabled(false);
  }
}

void ViewManager::CloseView(std::string_view viewName) {
  const bool guideDue = IsViewMinDepth(viewName) && IsGuideEvolution();
  if (ViewBase* view = Find(viewName))
    view->CloseOnce();
  // The guide's blocker leaves only the tech-shop button free. A dialog still open, or one the
  // close opened (a level-up waiting behind the new-cannon dialog), would cover that button and
  // leave the player nothing to tap; the step then starts when that dialog closes.
  if (guideDue && !AnotherDialogOpen(viewName))
    StartGuide(kGuideEvolutionStep);
  // The quit dialog blocked nothing when it opened; closing it ("no") leaves the dialog under it,
  // and the board's block with it, as they were.
  if (viewName == ViewName::QuitView)
    return;
  // On every other close, even with another dialog still up: the board takes touches again.
  GameConfig::IsOpenView = false;
  engine::Drag::SetGloballyEnabled(true);
}

void ViewManager::CloseAllMutexView() {
  // A copy: a close may open another view, which may join the group.
  const std::vector<engine::Ref<ViewBase>> group = listMutexView;
  for (const engine::Ref<ViewBase>& ref : group) {
    if (ViewBase* view = ref.Get())
      view->CloseOnce();
  }
}

int ViewManager::GetViewMaxDepth() const {
  int depth = 0;
  for (const ViewEntry& entry : listView) {
    const ViewBase* view = entry.view.Get();
    if (view != nullptr && !LeftOutOfMaxDepth(view->GetViewName()))
      depth = std::max(depth, view->depth());
  }
  return depth;
}

bool ViewManager::IsViewMinDepth(std::string_view viewName) const {
  const ViewBase* named = Find(viewName);
  if (named == nullptr || !named->IsActive())
    return false;
  bool any = false;
  int minDepth = 0;
  for (const ViewEntry& entry : listView) {
    const ViewBase* view = entry.view.Get();
    if (view == nullptr || !view->IsActive() || entry.name == ViewName::MainView)
      continue;
    minDepth = any ? std::min(minDepth, view->depth()) : view->depth();
    any = true;
  }
  const bool isMin = any && named->depth() == minDepth && viewName != ViewName::MainView;
  if (isMin)
    DebugTool::Log(std::string(viewName) + "is Min!");
  return isMin;
}

bool ViewManager::AnotherDialogOpen(std::string_view viewName) const {
  return std::any_of(listView.begin(), listView.end(), [&](const ViewEntry& entry) {
    const ViewBase* view = entry.view.Get();
    return view != nullptr && view->IsActive() && entry.name != viewName &&
           entry.name != ViewName::MainView && entry.name != ViewName::TipsView;
  });
}

bool ViewManager::IsGuideEvolution() const {
  return PlayerPrefsTool::IsGuidePlayed(kGuideEvolutionStep - 1) &&
         !PlayerPrefsTool::IsGuidePlayed(kGuideEvolutionStep) &&
         Singleton<PlayerInfo>::GetSingleton().TotalUnLockMaxItemLevel() > kEvolutionItemLevel;
}

void ViewManager::StartGuide(int id) {
  if (startGuide) {
    startGuide(id);
    return;
  }
  DebugTool::Log("guide step " + std::to_string(id) + " is due, but no guide overlay is up");
}

}  // namespace mergefort
