// Opens and closes views by name. A view is built from its template "Prefab/UI/UIView/<name>" the
// first time it is asked for and kept for the rest of the session; closing only hides it. Each
// dialog opened gets a depth above every other view, and while one is up the board ignores drags.
//
// Depths, by the name the view reports (GetViewName): MainView 100, TipsView 1000, QuitView 2000,
// any other the highest depth among the views plus 10. The tip banner and the quit dialog are left
// out of that highest depth, so that neither lifts later dialogs over the banner or the quit
// dialog. A hidden view is at 100, so the first dialog over the main screen gets 110, the next 120,
// and a view reopened while open moves above the others.
//
// A view's template holds its view class as a component of its root, under the class's
// registered name (which is the view's name). Opening a name whose template is missing, whose
// root carries no view class, or whose class reports another name logs an error and gives none.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/ViewBase.h"

namespace mergefort {

class ViewManager {
 public:
  static constexpr int kBaseDepth = 100;
  static constexpr int kTipsDepth = 1000;
  static constexpr int kQuitDepth = 2000;
  static constexpr int kDepthStep = 10;
  static constexpr int kGuideEvolutionStep = 4;  // the guide step that leads to the tech shop

  struct ViewEntry {
    std::string name;  // the name it was opened with
    engine::Ref<ViewBase> view;
  };

  engine::Ref<engine::GameObject> UIRoot;  // the parent of every view
  int baseDepth = kBaseDepth;
  // Starts a step of the new-user guide; the guide overlay sets it when it is created. Until
  // then a due step is only logged.
  std::function<void(int id)> startGuide;

  void SetRoot(engine::GameObject* root);

  // The view of that name, opened (with `value` when it has one); none when it cannot be made
  // (an error names why) or is not a T.
  template <class T = ViewBase>
  T* OpenView(std::string_view viewName, std::any value = {});
  // The view of that name if it was ever made (it may be hidden), as a T; else none.
  template <class T = ViewBase>
  T* GetView(std::string_view viewName) const;
  // Closes the view of that name if it is open; a view already closing, hidden or never opened is
  // left alone, so that a dialog's close (its payout) runs once per opening.
  void CloseView(std::string_view viewName);
  void CloseAllMutexView();  // CloseView of every open view of the group

  [[nodiscard]] int GetViewMaxDepth() const;
  [[nodiscard]] bool IsViewMinDepth(std::string_view viewName) const;
  // Guide step 3 played, step 4 not, and a cannon above level 6 was ever unlocked.
  [[nodiscard]] bool IsGuideEvolution() const;

  const std::vector<ViewEntry>& views() const { return listView; }  // in creation order

 private:
  ViewBase* Open(std::string_view viewName, std::any value);
  ViewBase* Find(std::string_view viewName) const;
  ViewBase* Create(std::string_view viewName);
  engine::GameObject* Parent();  // UIRoot, or the scene root (with a warning) before SetRoot
  // A view other than the main screen, the tips and the named one is open.
  [[nodiscard]] bool AnotherDialogOpen(std::string_view viewName) const;
  void StartGuide(int id);
  void PlaceByName(ViewBase& view);
  static void Reject(std::string_view viewName, const std::string& why);

  std::vector<ViewEntry> listView;
  std::map<std::string, engine::Ref<ViewBase>, std::less<>> dicView;
  std::vector<engine::Ref<ViewBase>> listMutexView;
  bool warnedNoRoot_ = false;
};

template <class T>
T* ViewManager::OpenView(std::string_view viewName, std::any value) {
  ViewBase* view = Open(viewName, std::move(value));
  T* typed = dynamic_cast<T*>(view);
  if (view != nullptr && typed == nullptr)
    Reject(viewName, "the view is not of the type asked for");
  return typed;
}

template <class T>
T* ViewManager::GetView(std::string_view viewName) const {
  return dynamic_cast<T*>(Find(viewName));
}

}  // namespace mergefort
