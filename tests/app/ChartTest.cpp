#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/image/AxisTicks.h"
#include "app/image/BitmapFont.h"
#include "app/image/Canvas.h"
#include "app/image/LineChart.h"

namespace mergefort {
namespace {

Rgb PixelAt(const Image& image, int x, int y) {
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2]};
}

bool Same(Rgb a, Rgb b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST(BitmapFont, EveryPrintableCharacterHasAGlyphAndOthersShowAsAQuestionMark) {
  for (char c = '!'; c <= '~'; ++c) {
    int lit = 0;
    for (unsigned char row : BitmapFont::Rows(c)) {
      EXPECT_EQ(row >> BitmapFont::kGlyphWidth, 0) << "glyph '" << c << "' is wider than its cell";
      lit += row != 0;
    }
    EXPECT_GT(lit, 0) << "glyph '" << c << "' is blank";
  }
  for (unsigned char row : BitmapFont::Rows(' '))
    EXPECT_EQ(row, 0);
  EXPECT_EQ(&BitmapFont::Rows('\t'), &BitmapFont::Rows('?'));
  EXPECT_EQ(&BitmapFont::Rows(static_cast<char>(0xE9)), &BitmapFont::Rows('?'));
  // Descenders go below the baseline; capitals stay above it.
  EXPECT_NE(BitmapFont::Rows('g')[BitmapFont::kCapHeight], 0);
  EXPECT_EQ(BitmapFont::Rows('G')[BitmapFont::kCapHeight], 0);
}

TEST(BitmapFont, WidthCountsTheGlyphsAndTheGapsBetweenThem) {
  EXPECT_EQ(BitmapFont::Width("", 2), 0);
  EXPECT_EQ(BitmapFont::Width("A", 1), BitmapFont::kGlyphWidth);
  EXPECT_EQ(BitmapFont::Width("AB", 3), 3 * (BitmapFont::kAdvance + BitmapFont::kGlyphWidth));
}

TEST(Canvas, DrawsOnlyInsideTheImageAndBlendsShades) {
  Canvas canvas(10, 6, {0, 0, 0});
  canvas.Fill(-5, -5, 8, 7, {255, 0, 0});           // clipped at the top left
  canvas.Line(-20, 3, 40, 3, {0, 255, 0}, 3);       // clipped at both ends
  canvas.Shade(8, 0, 10, 10, {200, 100, 50}, 0.5);  // clipped at the right
  canvas.Text(6, 5, "Wide text running off", {9, 9, 9}, 2);
  const Image& image = canvas.image();
  ASSERT_EQ(image.rgba.size(), 10u * 6 * 4);
  EXPECT_TRUE(Same(PixelAt(image, 0, 0), {255, 0, 0}));
  EXPECT_TRUE(Same(PixelAt(image, 3, 0), {0, 0, 0}));
  EXPECT_TRUE(Same(PixelAt(image, 5, 3), {0, 255, 0}));
  EXPECT_TRUE(Same(PixelAt(image, 9, 0), {100, 50, 25}));
}

TEST(AxisTicks, LinearAxesEndOnRoundStepsAndKeepCountsWhole) {
  struct Case {
    double min, max;
    int maxTicks;
    bool whole;
    std::vector<double> ticks;
  };
  const Case cases[] = {
      {0, 47, 6, false, {0, 10, 20, 30, 40, 50}},
      {0, 60, 8, false, {0, 10, 20, 30, 40, 50, 60}},
      {0, 1, 6, false, {0, 0.2, 0.4, 0.6, 0.8, 1}},
      {0, 3, 8, true, {0, 1, 2, 3}},
      {0, 0, 5, true, {0, 1}},  // a flat line still gets an axis
      {1, 1440, 6, false, {0, 500, 1000, 1500}},
      {3, 18, 4, true, {0, 10, 20}},
  };
  for (const Case& c : cases) {
    const AxisTicks axis = LinearTicks(c.min, c.max, c.maxTicks, c.whole);
    ASSERT_EQ(axis.ticks.size(), c.ticks.size()) << c.min << ".." << c.max;
    for (size_t i = 0; i < c.ticks.size(); ++i)
      EXPECT_NEAR(axis.ticks[i], c.ticks[i], 1e-9) << c.min << ".." << c.max << " tick " << i;
    EXPECT_LE(axis.lo, c.min);
    EXPECT_GE(axis.hi, c.max);
  }
}

TEST(AxisTicks, LogarithmicAxesMarkDecadesAndThinThemOut) {
  const AxisTicks wide = LogTicks(2, 3e7, 6);  // 0 … 8 decades: every second one
  EXPECT_EQ(wide.lo, 0);
  EXPECT_EQ(wide.hi, 8);
  EXPECT_EQ(wide.ticks, (std::vector<double>{0, 2, 4, 6, 8}));
  const AxisTicks narrow = LogTicks(3, 80, 10);  // one to two decades: 2 and 5 between
  ASSERT_EQ(narrow.ticks.size(), 7u);
  EXPECT_NEAR(narrow.ticks[1], std::log10(2.0), 1e-12);
  EXPECT_NEAR(narrow.ticks[5], 1 + std::log10(5.0), 1e-12);
  EXPECT_EQ(LogTicks(10, 10, 5).hi, 2);  // a single value spans a decade
}

TEST(LineChart, ShadesTheBandAroundTheMedianAndKeepsTheLegendAboveThePlot) {
  LineChartPlan plan;
  plan.title = "Stage reached";
  plan.xs = {1, 2, 3, 4, 5};
  plan.x = {"game minutes", [](double v) { return std::to_string(static_cast<int>(v)); }};
  plan.y = {"stage", [](double v) { return std::to_string(static_cast<int>(v)); }, false, true};
  const Rgb colour{200, 40, 40};
  plan.series.push_back({"", colour, {10, 10, 10, 10, 10}, {5, 5, 5, 5, 5}, {15, 15, 15, 15, 15}});
  const Image image = LineChartImage(plan, 600, 400);
  ASSERT_EQ(image.width, 600);
  // Down the middle column: the band's tint, the median's own colour inside it, the tint again.
  const int x = 330;
  int firstTint = -1, median = -1, lastTint = -1;
  for (int y = 0; y < image.height; ++y) {
    const Rgb p = PixelAt(image, x, y);
    if (Same(p, colour))
      median = median < 0 ? y : median;
    else if (p.r > p.g + 20 && !Same(p, colour)) {
      firstTint = firstTint < 0 ? y : firstTint;
      lastTint = y;
    }
  }
  ASSERT_GE(median, 0) << "no median line in the middle column";
  EXPECT_LT(firstTint, median);
  EXPECT_GT(lastTint, median);
  // The legend's swatch of the median sits above the band's top.
  bool swatchAbove = false;
  for (int y = 0; y < firstTint; ++y)
    for (int xx = 0; xx < image.width; ++xx)
      swatchAbove = swatchAbove || Same(PixelAt(image, xx, y), colour);
  EXPECT_TRUE(swatchAbove);
}

// A day of minutes on a few hundred columns, with a band that jumps from one minute to the next
// (a count of diamonds spent as soon as they come): no column of the band reaches past what a
// band over the whole axis covers, so nothing is drawn outside the plot.
TEST(LineChart, ABandJumpingBetweenMinutesOfOneColumnStaysInsideThePlot) {
  const auto image = [](bool jumping) {
    LineChartPlan plan;
    plan.title = "Diamonds";
    plan.x = {"game minutes", [](double v) { return std::to_string(static_cast<int>(v)); }};
    plan.y = {"diamonds", [](double v) { return std::to_string(static_cast<int>(v)); }, false,
              true};
    ChartSeries series{"", {200, 40, 40}, {}, {}, {}};
    for (int minute = 1; minute <= 1440; ++minute) {
      plan.xs.push_back(minute);
      series.median.push_back(0);
      series.low.push_back(0);
      series.high.push_back(jumping && minute % 2 == 0 ? 0 : 15);
    }
    plan.series.push_back(series);
    return LineChartImage(plan, 600, 400);
  };
  const Image jumping = image(true);
  const Image whole = image(false);
  const auto tinted = [](Rgb p) { return p.r > p.g + 20; };
  int outside = 0;
  for (int y = 0; y < jumping.height; ++y)
    for (int x = 0; x < jumping.width; ++x)
      outside += tinted(PixelAt(jumping, x, y)) && !tinted(PixelAt(whole, x, y)) ? 1 : 0;
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace mergefort
