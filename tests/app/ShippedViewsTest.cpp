// Every view the game ships opens: each template has its class, each class its template.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Singleton.h"
#include "engine/Resources.h"
#include "support/Harness.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace {

using mergefort::Singleton;
using mergefort::ViewManager;
using mergefort::ViewName;

TEST(ShippedViews, EveryTemplateOpensWithItsOwnClass) {
  mergefort::testing::Harness h;
  ViewManager& views = Singleton<ViewManager>::GetSingleton();
  views.SetRoot(h.session().scene()->Find("UI Root"));
  // The folder itself is walked instead of a list of names, so a template added to the source data
  // is tried without a change here.
  const std::filesystem::path folder =
      std::filesystem::path(MERGEFORT_SOURCE_DATA_DIR) / "Prefab/UI/UIView";
  int opened = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (file.path().extension() != ".json")
      continue;
    // The file's stem is the view's name, so MainView.json is opened as "MainView".
    const std::string name = file.path().stem().string();
    SCOPED_TRACE(name);
    mergefort::ViewBase* view = views.OpenView(name);  // a failure logs an error, failing the test
    // A null view ends the test here, because the next check reads through the pointer; templates
    // the walk has not reached yet then stay untried.
    ASSERT_NE(view, nullptr);
    // A template that opens with another view's class still gives a non-null view, and only this
    // comparison tells the two apart.
    EXPECT_EQ(view->GetViewName(), name);
    ++opened;
  }
  // With no .json file in the folder the loop checks nothing and would pass, so at least one view
  // must have opened.
  EXPECT_GT(opened, 0);
}

TEST(ShippedViews, EveryRegisteredViewClassHasATemplate) {
  mergefort::testing::Harness h;
  engine::Resources& resources = h.engine().resources();
  // This list is kept by hand: a view name missing from it is not checked in this direction.
  for (std::string_view name : {ViewName::MainView,           ViewName::ShopView,
                                ViewName::TechShopView,       ViewName::DoubleSpeedView,
                                ViewName::AutoMergeView,      ViewName::DoubleRevenueView,
                                ViewName::DoubleDamageView,   ViewName::CoinSupplyView,
                                ViewName::LevelUpView,        ViewName::OffLineRewardView,
                                ViewName::UnLockNewMergeView, ViewName::TipsView,
                                ViewName::QuitView,           ViewName::VideoGetMergeItemView,
                                ViewName::TreasureBoxView,    ViewName::ComingSoonView,
                                ViewName::MenuView,           ViewName::RewardView,
                                ViewName::FunctionUnLockView, ViewName::BuyLevelUpView,
                                ViewName::MergeLevelUpView,   ViewName::OptionView,
                                ViewName::SignInView,         ViewName::EvolutionView}) {
    SCOPED_TRACE(name);
    if (resources.components().Find(name) == nullptr)
      continue;  // not built yet
    EXPECT_NE(resources.LoadTemplate("Prefab/UI/UIView/" + std::string(name)), nullptr);
  }
}

}  // namespace
