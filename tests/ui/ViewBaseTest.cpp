/*
 * Checks how a view opens and closes frame by frame, with and without an animation. The fixture
 * writes the templates and opens the main view at depth 100; each test then asks the manager to
 * open or close another view and advances the engine in steps of 1/30 s. The views record their
 * hooks in the shared list calls_, while scale, dimmer alpha, depth and active state are read from
 * the objects themselves. An animated view needs frames to finish, whereas a plain one changes
 * within the call.
 */
#include "ui/ViewBase.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Sprite.h"
#include "engine/Tweens.h"
#include "ui/ViewFixture.h"

namespace {

using engine::Vec3;
using mergefort::testing::RecordingView;

class ViewBaseTest : public mergefort::testing::ViewWorld {
 protected:
  ViewBaseTest() {
    AddView("MainView");
    AddView("LevelUpView", true);
    AddView("RewardView", false);
    Open("MainView");
  }
  // Looks up a child that ViewTemplate writes for animated views only, so both this and BgAlpha
  // suit LevelUpView but not MainView or RewardView.
  static engine::Transform& Content(RecordingView* view) {
    return view->gameObject()->Find("Content")->transform();
  }
  static float BgAlpha(RecordingView* view) {
    return view->gameObject()->Find("picBg")->GetComponent<engine::Sprite>()->color.a;
  }
};

TEST_F(ViewBaseTest, AnAnimatedViewPopsItsContentAndFadesItsDimmerIn) {
  RecordingView* view = Open("LevelUpView");
  ASSERT_NE(view, nullptr);
  // No frame has passed since Open, so these are the values the opening animation starts from.
  EXPECT_EQ(Content(view).localScale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(BgAlpha(view), 0);
  EXPECT_EQ(view->transform().localScale(), (Vec3{1, 1, 1})) << "the frame moves, not the view";

  Steps(4);  // 0.133 s: the overshoot is reached
  EXPECT_FLOAT_EQ(Content(view).localScale().x, 1.15f);
  EXPECT_GT(BgAlpha(view), 0.4f);
  EXPECT_LT(BgAlpha(view), 0.6f);

  Steps(6);  // 0.333 s: settled
  EXPECT_EQ(Content(view).localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(BgAlpha(view), 1);
  EXPECT_EQ(engine().tweens().playingCount(), 0u);
}

TEST_F(ViewBaseTest, AnAnimatedViewStaysUpAtItsDepthUntilItsCloseAnimationEnds) {
  RecordingView* view = Open("LevelUpView");
  Steps(10);
  manager().CloseView("LevelUpView");
  Steps(5);  // 0.167 s of 0.25 s
  EXPECT_TRUE(view->IsActive());
  // The depth drops back to 100 only when the view hides, so a dialog that is still fading stays
  // above the main view at 100.
  EXPECT_EQ(view->depth(), 110);
  EXPECT_LT(BgAlpha(view), 0.5f);

  Steps(5);
  EXPECT_FALSE(view->IsActive());
  EXPECT_EQ(view->depth(), 100);
  EXPECT_EQ(Content(view).localScale(), (Vec3{0, 0, 1}));
  EXPECT_EQ(BgAlpha(view), 0);
}

TEST_F(ViewBaseTest, ReopeningDuringTheCloseAnimationKeepsTheViewUp) {
  RecordingView* view = Open("LevelUpView");
  Steps(10);
  manager().CloseView("LevelUpView");
  Steps(3);
  Open("LevelUpView");
  // Twenty frames, 0.667 s, outlast both the 0.25 s close and a full opening, so a close left
  // running would have hidden the view by now.
  Steps(20);
  EXPECT_TRUE(view->IsActive());
  EXPECT_EQ(Content(view).localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(BgAlpha(view), 1);
}

TEST_F(ViewBaseTest, APlainViewOpensAndClosesAtOnceWithoutTouchingScaleOrAlpha) {
  RecordingView* view = Open("RewardView");
  EXPECT_TRUE(view->IsActive());
  EXPECT_EQ(engine().tweens().playingCount(), 0u);
  manager().CloseView("RewardView");
  EXPECT_FALSE(view->IsActive());
  EXPECT_EQ(view->depth(), 100);
  EXPECT_EQ(view->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(ViewBaseTest, AnimatedViewWithoutContentScalesItselfAndCallsBack) {
  // This template has no children, so the animation has to work on the view's own transform.
  WriteJson("Prefab/UI/UIView/SignInView",
            {{"name", "SignInView"},
             {"components", {{{"type", "Panel"}}, {{"type", "SignInView"}, {"animView", true}}}}});
  RegisterClass("SignInView");
  RecordingView* view = Open("SignInView");
  EXPECT_EQ(view->transform().localScale(), (Vec3{0, 0, 0}));
  bool called = false;
  Steps(10);
  view->AnimClose([&called] { called = true; });
  Steps(10);
  EXPECT_TRUE(called);
  EXPECT_EQ(view->transform().localScale(), (Vec3{0, 0, 1}));
  EXPECT_TRUE(view->IsActive()) << "AnimClose alone does not hide";
}

// A dialog that pays in its close would pay again for every close request that reaches it.
TEST_F(ViewBaseTest, ADialogClosesOncePerOpeningAndItsButtonsRestWhileItCloses) {
  RecordingView* view = Open("LevelUpView");
  auto* button = view->gameObject()->Find("Content")->AddComponent<engine::Button>();
  int clicks = 0;
  view->BindButton(button, [&clicks] { ++clicks; });
  Steps(10);
  button->OnClick();
  EXPECT_EQ(clicks, 1);

  // Drops the hooks recorded while opening, so the comparison below sees the close alone.
  calls_.clear();
  manager().CloseView("LevelUpView");
  Steps(2);
  EXPECT_TRUE(view->IsActive()) << "the close animation runs";
  EXPECT_FALSE(view->IsOpen());
  button->OnClick();
  manager().CloseView("LevelUpView");
  manager().CloseAllMutexView();
  Steps(10);
  EXPECT_EQ(clicks, 1) << "a tap during the close animation does nothing";
  EXPECT_EQ(calls_, (std::vector<std::string>{"LevelUpView.OnClose", "LevelUpView.Close"}));

  calls_.clear();
  manager().CloseView("LevelUpView");  // hidden
  manager().CloseView("RewardView");   // never opened
  EXPECT_TRUE(calls_.empty());

  Open("LevelUpView");
  Steps(10);
  button->OnClick();
  EXPECT_EQ(clicks, 2) << "open again, it takes taps again";
}

}  // namespace
