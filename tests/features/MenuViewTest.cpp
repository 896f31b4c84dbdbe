// The menu screen: opened on a page, swiped between its pages, locked pages refused, and closed.
#include <gtest/gtest.h>

#include <string>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "features/DailyFixture.h"
#include "features/menu/MenuView.h"
#include "features/menu/MenuViewBase.h"
#include "support/EventRecorder.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {
namespace {

using testing::DailyPlayer;
using testing::Harness;

MenuView* Menu() {
  return Singleton<ViewManager>::GetSingleton().GetView<MenuView>(ViewName::MenuView);
}

TEST(MenuView, OpensOnThePageAskedForAndSwipesToTheOthers) {
  Harness h(DailyPlayer());
  h.Wait(1);
  h.Tap("MainView/GroupBottom/BtnSpin");
  h.Wait(0.2);
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Menu()->nowOpenView, MenuViewType::Spin);
  EXPECT_TRUE(Menu()->Page(MenuViewType::Spin)->IsOpen());
  EXPECT_FALSE(Menu()->Page(MenuViewType::Quests)->IsOpen());

  h.Drag("300,600", "250,600");  // not far enough: the same page
  h.Wait(1);
  EXPECT_EQ(Menu()->nowOpenView, MenuViewType::Spin);
  EXPECT_TRUE(Menu()->Page(MenuViewType::Spin)->IsOpen());

  h.Drag("100,600", "450,600");
  h.Wait(1);
  EXPECT_EQ(Menu()->nowOpenView, MenuViewType::Quests);
  EXPECT_TRUE(Menu()->Page(MenuViewType::Quests)->IsOpen());
  EXPECT_FALSE(Menu()->Page(MenuViewType::Spin)->IsOpen());
  EXPECT_EQ(h.Dump()["menu"]["offset"], 0);
}

// Cannon level 4 opens the wheel but not the quests: a swipe towards them goes back.
TEST(MenuView, SwipingToALockedPageDoesNotOpenIt) {
  Harness h(DailyPlayer({}, 4));
  h.Wait(1);
  h.Tap("MainView/GroupBottom/BtnSpin");
  h.Wait(0.2);
  h.Drag("100,600", "500,600");
  h.Wait(1);
  EXPECT_EQ(Menu()->nowOpenView, MenuViewType::Spin);
  EXPECT_FALSE(Menu()->Page(MenuViewType::Quests)->IsOpen());
  EXPECT_TRUE(Menu()->Page(MenuViewType::Spin)->IsOpen());
  // However the strip comes to rest on it, the locked page is refused.
  Menu()->OnCenter(*Menu()->Page(MenuViewType::Quests)->gameObject()->parent());
  h.Wait(1);
  EXPECT_EQ(Menu()->nowOpenView, MenuViewType::Spin);
  EXPECT_FALSE(Menu()->Page(MenuViewType::Quests)->IsOpen());
  EXPECT_EQ(h.Dump()["tips"].back()["text"], "Locked!");
}

TEST(MenuView, ClosingClosesEveryPageAndRefreshesTheQuestsBadge) {
  Harness h(DailyPlayer());
  h.Wait(1);
  h.Tap("MainView/Function/btnQuests");
  h.Wait(0.2);
  EXPECT_EQ(Menu()->nowOpenView, MenuViewType::Quests);
  testing::EventRecorder badge(EventNameList::OnShowQuestsNewIcon);
  h.Tap(std::string(testing::kQuestsPage) + "btnClose");
  EXPECT_FALSE(Menu()->IsOpen());
  for (const MenuViewBase* page : Menu()->Pages())
    EXPECT_FALSE(page->IsOpen());
  EXPECT_EQ(badge.posts.size(), 1u);
}

}  // namespace
}  // namespace mergefort
