#include <gtest/gtest.h>

#include <vector>

#include "app/RatingDialog.h"
#include "engine/GameObject.h"
#include "platform/RatingPrompt.h"
#include "support/Harness.h"

namespace mergefort::testing {
namespace {

// The dialog in the shipped game: it comes with the prompt, a star answers with its rating, and
// it goes with the prompt however the prompt was answered.
TEST(RatingDialog, AStarAnswersThePromptWithItsRatingAndTheDialogGoesWithThePrompt) {
  for (int stars = 1; stars <= 5; ++stars) {
    Harness h;
    h.Step(3);
    std::vector<int> answers;
    RatingPrompt::Show([&answers](int n) { answers.push_back(n); });
    SyncRatingDialog(h.engine());
    ASSERT_NE(h.engine().root().Find("RatingPrompt"), nullptr) << stars;
    h.Tap("RatingPrompt/Content/btnStar" + std::to_string(stars));
    EXPECT_EQ(answers, std::vector<int>{stars});
    EXPECT_FALSE(RatingPrompt::IsShowing());
    SyncRatingDialog(h.engine());
    EXPECT_EQ(h.engine().root().Find("RatingPrompt"), nullptr) << stars;
  }
}

TEST(RatingDialog, APromptAnsweredElsewhereTakesTheDialogAway) {
  Harness h;
  h.Step(3);
  RatingPrompt::Show([](int) {});
  SyncRatingDialog(h.engine());
  SyncRatingDialog(h.engine());  // a second sync makes no second dialog
  int dialogs = 0;
  for (const auto& child : h.engine().root().children())
    dialogs += child->name() == "RatingPrompt";
  EXPECT_EQ(dialogs, 1);
  ASSERT_TRUE(RatingPrompt::Rate(3));  // as a script's `rate 3` does
  SyncRatingDialog(h.engine());
  EXPECT_EQ(h.engine().root().Find("RatingPrompt"), nullptr);
}

}  // namespace
}  // namespace mergefort::testing
