// The text cache's measures: each text, size and face measured as the font sets it, whether asked
// for the first time or again.
#include "app/client/TextCache.h"

#include <gtest/gtest.h>

#include <string>

#include "app/client/Offscreen.h"

namespace mergefort::client {
namespace {

// The members build on one another in declaration order: text_ takes the renderer of canvas_, so
// canvas_ has to be declared before it. Destruction runs in reverse, so the cache goes before its
// renderer and ttf_ goes last.
class TextCacheTest : public ::testing::Test {
 protected:
  TtfLibrary ttf_;
  OffscreenCanvas canvas_;
  TextCache text_{canvas_.renderer(), MERGEFORT_FONT_PATH, MERGEFORT_FONT_BOLD_PATH};
};

TEST_F(TextCacheTest, EachTextSizeAndFaceKeepsItsOwnMeasure) {
  ASSERT_TRUE(ttf_.ok() && canvas_.ok());
  struct Case {
    std::string text;
    int size;
    bool bold;
  };
  const Case cases[] = {{"Gold 1000", 20, false},
                        {"Gold 1000", 40, false},
                        {"Gold 1000", 20, true},
                        {"Gold 10370", 20, false}};
  // Each case is asked twice in a row, so the second answer may come from what the first one left
  // behind and must still match in width and height.
  for (const Case& c : cases) {
    const SDL_Point first = text_.Measure(c.text, c.size, c.bold);
    const SDL_Point again = text_.Measure(c.text, c.size, c.bold);
    EXPECT_EQ(first.x, again.x) << c.text << " " << c.size;
    EXPECT_EQ(first.y, again.y) << c.text << " " << c.size;
  }
  // The three comparisons below each change one thing from this baseline. If size, face or text
  // were left out of what tells entries apart, a call would get the plain width back and fail the
  // strict comparison.
  const int plain = text_.Measure("Gold 1000", 20, false).x;
  EXPECT_GT(plain, 0);
  EXPECT_GT(text_.Measure("Gold 1000", 40, false).x, plain) << "a larger size";
  EXPECT_GT(text_.Measure("Gold 1000", 20, true).x, plain) << "the bold face";
  EXPECT_GT(text_.Measure("Gold 10370", 20, false).x, plain) << "a longer text";
}

TEST_F(TextCacheTest, SizesOutsideTheRangeMeasureAsTheNearestInIt) {
  ASSERT_TRUE(ttf_.ok() && canvas_.ok());
  EXPECT_EQ(text_.Measure("12", 1, false).x, text_.Measure("12", kMinTextSize, false).x);
  EXPECT_EQ(text_.Measure("12", 1000, false).x, text_.Measure("12", kMaxTextSize, false).x);
  EXPECT_EQ(text_.Measure("", 20, false).x, 0);
}

TEST_F(TextCacheTest, WithoutItsFontNothingIsMeasured) {
  ASSERT_TRUE(ttf_.ok() && canvas_.ok());
  TextCache missing(canvas_.renderer(), "no-such-font.ttf", "no-such-font-bold.ttf");
  // Asked twice because a font that failed to load must give 0 on the repeat as well, not just on
  // the first try.
  EXPECT_EQ(missing.Measure("Gold", 20, false).x, 0);
  EXPECT_EQ(missing.Measure("Gold", 20, false).x, 0);
  EXPECT_FALSE(missing.fontsAvailable());
}

}  // namespace
}  // namespace mergefort::client
