/*
 * Checks how UIPanelSort gives the panel below an effect a render queue: that of a view's panel
 * plus an offset, or 3000 plus the offset without a view. The fixture builds a view panel and an
 * effect with a panel in a child object. The tests put the component on the effect, request a
 * depth or set its fields, step frames and read the child's panel. The last one loads the
 * component from JSON templates and counts the errors logged for bad fields.
 */
#include "ui/UIPanelSort.h"

#include <gtest/gtest.h>

#include "engine/Panel.h"
#include "ui/ViewFixture.h"

namespace {

using mergefort::testing::ExpectErrors;

using mergefort::UIPanelSort;

class UIPanelSortTest : public mergefort::testing::ViewWorld {
 protected:
  UIPanelSortTest() {
    // The view's depth and queue differ from the 0 and 3000 the inner panel starts with, so values
    // taken from the view can be told apart.
    view_ = engine::GameObject::Create("MainView", uiRoot())->AddComponent<engine::Panel>();
    view_->depth = 100;
    view_->renderQueue = 3100;
    effect_ = engine::GameObject::Create("Effect_Sell", uiRoot());
    inner_ = engine::GameObject::Create("Sparks", effect_)->AddComponent<engine::Panel>();
  }
  engine::Panel* view_;
  engine::GameObject* effect_;
  engine::Panel* inner_;
};

TEST_F(UIPanelSortTest, AppliesTheViewsQueuePlusItsOffsetAfterTheDelay) {
  auto* sort = effect_->AddComponent<UIPanelSort>();
  sort->DelayExecute = 0.2f;
  sort->SetDepth(view_, 1);
  Steps(3);  // 0.1 s
  EXPECT_EQ(inner_->renderQueue, 3000);
  // Seven frames in all, about 0.23 s, are past the 0.2 s delay with a frame to spare for
  // rounding.
  Steps(4);
  EXPECT_EQ(sort->m_startingRenderQueue, 3101);
  EXPECT_EQ(inner_->renderQueue, 3101);
  EXPECT_EQ(inner_->depth, 100) << "ordered against the view's panel, below later dialogs";
  EXPECT_EQ(view_->renderQueue, 3100);
}

TEST_F(UIPanelSortTest, ANewRequestReplacesAPendingOne) {
  auto* sort = effect_->AddComponent<UIPanelSort>();
  sort->DelayExecute = 0.2f;
  sort->SetDepth(view_, 1);
  Steps(4);
  // Comes 0.13 s into the first delay. Three frames later the first would be due, but the second
  // has waited only 0.1 s, so an unchanged queue shows that the delay started afresh.
  sort->SetDepth(view_, 5);
  Steps(3);  // the first would have applied by now
  EXPECT_EQ(inner_->renderQueue, 3000);
  Steps(4);
  EXPECT_EQ(inner_->renderQueue, 3105);
}

TEST_F(UIPanelSortTest, WithoutAPanelTheBaseIsTheDefaultQueue) {
  auto* sort = effect_->AddComponent<UIPanelSort>();
  sort->SetDepth(nullptr, 2);
  Steps(1);
  EXPECT_EQ(inner_->renderQueue, 3002);
  EXPECT_EQ(inner_->depth, 0);
}

TEST_F(UIPanelSortTest, TheModelDecidesWhetherStartOrEveryEnablingApplies) {
  struct Case {
    UIPanelSort::Model model;
    // Offsets above 3000, or 0 while the panel is untouched.
    int afterStart, afterReenable;
  };
  for (const Case& c :
       {Case{UIPanelSort::Model::None, 0, 0}, Case{UIPanelSort::Model::OnStart, 7, 7},
        Case{UIPanelSort::Model::OnEnable, 7, 9}}) {
    SCOPED_TRACE(static_cast<int>(c.model));
    engine::GameObject* effect = engine::GameObject::Create("Effect", uiRoot());
    auto* panel = engine::GameObject::Create("Sparks", effect)->AddComponent<engine::Panel>();
    // Zero marks a panel that nothing has sorted; the default 3000 would look like an applied
    // offset of 0.
    panel->renderQueue = 0;
    effect->SetActive(false);  // fields are set before its first enabling, as a template does
    auto* sort = effect->AddComponent<UIPanelSort>();
    sort->model = c.model;
    sort->m_depth = 7;
    effect->SetActive(true);
    Steps(2);
    EXPECT_EQ(panel->renderQueue == 0 ? 0 : panel->renderQueue - 3000, c.afterStart);
    // A changed depth shows whether enabling applies again: OnStart keeps 7, OnEnable moves to 9.
    sort->m_depth = 9;
    effect->SetActive(false);
    effect->SetActive(true);
    Steps(1);
    EXPECT_EQ(panel->renderQueue == 0 ? 0 : panel->renderQueue - 3000, c.afterReenable);
    effect->Destroy();
  }
}

TEST_F(UIPanelSortTest, ReadsItsFieldsFromATemplateAndRefusesBadOnes) {
  // Without a needle this allows errors but requires none; the count in each case does the
  // checking.
  ExpectErrors expected(engine());
  engine().resources().components().Register<UIPanelSort>("UIPanelSort");
  struct Case {
    nlohmann::json fields;
    UIPanelSort::Model model;
    int depth;
    float delay;
    int errors;
  };
  // A refused field keeps its default and logs one error, so the case with a bad model and a
  // negative delay expects two.
  const std::vector<Case> cases = {
      {{{"model", 2}, {"depth", 3}, {"DelayExecute", 0.5}},
       UIPanelSort::Model::OnEnable,
       3,
       0.5f,
       0},
      {{{"model", 3}}, UIPanelSort::Model::None, 0, 0, 1},
      {{{"model", -1}, {"DelayExecute", -2}}, UIPanelSort::Model::None, 0, 0, 2},
      {{{"depth", "x"}}, UIPanelSort::Model::None, 0, 0, 1},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.dump());
    nlohmann::json fields = c.fields;
    fields["type"] = "UIPanelSort";
    // Each case has its own path, so none can get the template of another.
    const std::string path = "Prefab/Effect/Sort" + std::to_string(index++);
    WriteJson(path, {{"name", "Effect"}, {"components", {fields}}});
    // The count runs on across the cases, so only the difference belongs to this one.
    const int before = Errors();
    engine::GameObject* effect = engine().resources().Instantiate(path, uiRoot());
    ASSERT_NE(effect, nullptr);
    auto* sort = effect->GetComponent<UIPanelSort>();
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->model, c.model);
    EXPECT_EQ(sort->m_depth, c.depth);
    EXPECT_FLOAT_EQ(sort->DelayExecute, c.delay);
    EXPECT_EQ(Errors() - before, c.errors);
  }
}

}  // namespace
