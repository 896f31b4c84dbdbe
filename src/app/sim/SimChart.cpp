/*
 * Draws a run's samples into an image of fixed size: the grid first, then three series, then the
 * text. Plot scales each series by its own largest value, so heights compare within one line but
 * not between lines; the labels give the real last values. A run without samples leaves just the
 * background and the grid.
 */
#include "app/sim/SimChart.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/image/Canvas.h"
#include "ui/ViewTools.h"

namespace mergefort::sim {

namespace {

constexpr Rgb kBackground{250, 248, 240};
constexpr Rgb kGrid{220, 216, 204};
constexpr Rgb kGoldLine{214, 150, 0};
constexpr Rgb kStageLine{200, 60, 50};
constexpr Rgb kLevelLine{40, 110, 200};
constexpr int kMargin = 24;

// 3x5 glyphs of the few characters the labels use, one row of three bits per entry.
struct Glyph {
  char c;
  std::array<uint8_t, 5> rows;
};
constexpr std::array<Glyph, 28> kGlyphs = {{
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'/', {1, 1, 2, 4, 4}},
    {'K', {5, 5, 6, 5, 5}}, {'M', {5, 7, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'G', {7, 4, 5, 5, 7}}, {'S', {7, 4, 7, 1, 7}}, {'A', {7, 5, 7, 5, 5}}, {'E', {7, 4, 6, 4, 7}},
    {'L', {4, 4, 4, 4, 7}}, {'V', {5, 5, 5, 5, 2}}, {'I', {7, 2, 2, 2, 7}}, {'N', {5, 7, 7, 7, 5}},
    {'U', {5, 5, 5, 5, 7}}, {'D', {6, 5, 5, 5, 6}}, {'O', {7, 5, 5, 5, 7}}, {' ', {0, 0, 0, 0, 0}},
}};

// The chart's labels, in the glyphs above.
void Label(Canvas& canvas, int x, int y, std::string_view text, Rgb c) {
  constexpr int scale = 2;
  for (char ch : text) {
    for (const Glyph& g : kGlyphs) {
      if (g.c != ch)
        continue;
      // 4 >> col tests bit 4 for the left column, 2 for the middle and 1 for the right, so a row
      // value of 6 fills the left two.
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g.rows[row] & (4 >> col))
            canvas.Fill(x + col * scale, y + row * scale, scale, scale, c);
    }
    // The step is taken whether or not a glyph was found: a character missing from the table
    // leaves a blank cell.
    x += 4 * scale;
  }
}

// One series drawn across the plot, scaled so that its own largest value reaches the top.
void Plot(Canvas& canvas, const SimRun& run, const std::function<double(const SimSample&)>& value,
          Rgb colour) {
  double top = 0;
  for (const SimSample& s : run.samples)
    top = std::max(top, value(s));
  // A series that never rises above 0 draws no line, which also keeps the division by top below
  // valid.
  if (top <= 0 || run.samples.empty())
    return;
  const double plotW = kChartWidth - 2 * kMargin;
  const double plotH = kChartHeight - 2 * kMargin;
  const double lastIndex = std::max<double>(1, static_cast<double>(run.samples.size()) - 1);
  // The plot is 672 by 312 pixels. With 11 samples, number 5 at half the largest value lands at x
  // = 24 + 672 * 5 / 10 = 360 and y = 360 - 24 - 156 = 180; y counts downwards, hence the
  // subtraction.
  auto at = [&](size_t i) {
    return std::pair{kMargin + plotW * static_cast<double>(i) / lastIndex,
                     kChartHeight - kMargin - plotH * value(run.samples[i]) / top};
  };
  // Each segment joins a sample to the one before it, so a single sample draws nothing.
  for (size_t i = 1; i < run.samples.size(); ++i) {
    const auto [x0, y0] = at(i - 1);
    const auto [x1, y1] = at(i);
    canvas.Line(x0, y0, x1, y1, colour, 2);
  }
}

// The glyph table has capitals only. The cast to unsigned char is needed because std::toupper is
// undefined for negative char values.
std::string Upper(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

Image DrawChart(const SimRun& run) {
  Canvas canvas(kChartWidth, kChartHeight, kBackground);
  for (int i = 0; i <= 4; ++i) {
    // Gives y = 24, 102, 180, 258 and 336, the first and last being the plot's own edges.
    const int y = kMargin + (kChartHeight - 2 * kMargin) * i / 4;
    canvas.Fill(kMargin, y, kChartWidth - 2 * kMargin, 1, kGrid);
  }
  // Gold per second grows by orders of magnitude; on a log scale its pace reads as a slope.
  Plot(
      canvas, run, [](const SimSample& s) { return std::log10(1 + s.goldPerSecond); }, kGoldLine);
  Plot(
      canvas, run, [](const SimSample& s) { return double(s.stage); }, kStageLine);
  Plot(
      canvas, run, [](const SimSample& s) { return double(s.playerLevel); }, kLevelLine);
  if (!run.samples.empty()) {
    const SimSample& last = run.samples.back();
    Label(canvas, kMargin, 6, "GOLD/S " + Upper(ViewTools::GoldToString(last.goldPerSecond, "F1")),
          kGoldLine);
    Label(canvas, kMargin + 220, 6, "STAGE " + std::to_string(last.stage), kStageLine);
    Label(canvas, kMargin + 380, 6, "LEVEL " + std::to_string(last.playerLevel), kLevelLine);
    Label(canvas, kChartWidth - kMargin - 80, kChartHeight - 16,
          std::to_string(last.minute) + " MIN", kGrid);
  }
  return canvas.Take();
}

}  // namespace mergefort::sim
