/*
 * Draws a line chart with a median line and an optional shaded band per series, plus title,
 * legend, grid and axis titles. The order of work matters: LayOut places the text and fixes three
 * plot edges, the y ticks are chosen from the plot's height, their widest label then fixes the
 * left edge, and only after that can the x ticks be fitted. Mapper turns values into pixels for
 * the drawing steps that follow. DrawLineChart can fill part of a larger canvas, while
 * LineChartImage makes a canvas just for one chart.
 */
#include "app/image/LineChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/image/AxisTicks.h"
#include "app/image/BitmapFont.h"

namespace mergefort {

namespace {

constexpr Rgb kGridLine{226, 224, 216};
constexpr Rgb kMutedInk{110, 110, 118};
constexpr double kBandOpacity = 0.24;
constexpr int kSwatch = 22;  // legend swatch width, pixels at scale 1 … 2

// Sizes in pixels. LayOut sets all but `left`, which DrawLineChart adds once the y labels are
// known.
struct Layout {
  int scale = 2;
  int pad = 0, cellW = 0, cellH = 0;
  int left = 0, right = 0, top = 0, bottom = 0;  // the plot rectangle's edges
};

double ValueOnAxis(const ChartAxis& axis, double value, double lo) {
  if (!axis.logarithmic)
    return value;
  // `lo` is in log10 units. Zero and negative values have no logarithm and sit on the axis' lower
  // end: with lo 0, 1000 gives 3 and 0 gives 0.
  return value > 0 ? std::max(lo, std::log10(value)) : lo;
}

std::string TickLabel(const ChartAxis& axis, double tick) {
  // Ticks on a logarithmic axis are exponents, so tick 3 is labelled as 1000.
  const double value = axis.logarithmic ? std::pow(10.0, tick) : tick;
  return axis.format ? axis.format(value) : std::to_string(value);
}

AxisTicks YTicks(const LineChartPlan& plan, int maxTicks) {
  // Starting from the infinities lets the first value replace both; a bound that is still infinite
  // afterwards means no usable value was found.
  double lo = std::numeric_limits<double>::infinity();
  double hi = -lo;
  double lowestPositive = lo;
  for (const ChartSeries& s : plan.series) {
    for (const auto* values : {&s.median, &s.low, &s.high}) {
      for (double v : *values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        if (v > 0)
          lowestPositive = std::min(lowestPositive, v);
      }
    }
  }
  // A logarithmic axis starts at the lowest value above 0, and runs from 1 to 10 if there is none.
  if (plan.y.logarithmic) {
    if (!std::isfinite(lowestPositive))
      return LogTicks(1, 10, maxTicks);
    return LogTicks(lowestPositive, std::max(hi, lowestPositive), maxTicks);
  }
  if (!std::isfinite(lo))
    lo = hi = 0;
  // Amounts start from nothing: an axis from 0 shows growth at its true size.
  return LinearTicks(std::min(lo, 0.0), hi, maxTicks, plan.y.whole);
}

AxisTicks XTicks(const LineChartPlan& plan, const Layout& l) {
  // Takes the ends of `xs` as the range, so the points must be in increasing order.
  const double first = plan.xs.empty() ? 0 : plan.xs.front();
  const double last = plan.xs.empty() ? 1 : plan.xs.back();
  // As many ticks as fit with their labels a few characters apart.
  for (int maxTicks = 12;; --maxTicks) {
    AxisTicks ticks = LinearTicks(first, last, maxTicks, plan.x.whole);
    int widest = 0;
    for (double t : ticks.ticks)
      widest = std::max(widest, BitmapFont::Width(TickLabel(plan.x, t), l.scale));
    // Each tick gets an equal share of the width. At scale 2 a 600 pixel plot with 11 ticks gives
    // 54 each, and the 36 pixel gap leaves 18 for the label. The search stops at 2 ticks even if
    // the labels do not fit.
    const int room = (l.right - l.left) / std::max<int>(1, static_cast<int>(ticks.ticks.size()));
    if (widest + 3 * l.cellW <= room || maxTicks <= 2)
      return ticks;
  }
}

// Holds references to the layout and the y axis, so both must outlive it, and the plot's edges
// must be final before it is used.
struct Mapper {
  const Layout& l;
  AxisTicks x, y;
  const ChartAxis& yAxis;
  double X(double value) const {
    // A single x still has a span to divide by, since LinearTicks stretches an empty range: 5
    // alone on a whole axis runs to 6.
    return l.left + (value - x.lo) / (x.hi - x.lo) * (l.right - l.left);
  }
  double Y(double value) const {
    const double v = ValueOnAxis(yAxis, value, y.lo);
    // Subtracted from the bottom because pixel rows grow downwards: between rows 100 and 300, a
    // value a quarter up the axis lands on 250.
    return l.bottom - (v - y.lo) / (y.hi - y.lo) * (l.bottom - l.top);
  }
};

void DrawGrid(Canvas& canvas, const LineChartPlan& plan, const Layout& l, const Mapper& m) {
  for (double t : m.y.ticks) {
    // Worked out here and not through m.Y, which would take the logarithm of a tick that is
    // already an exponent.
    const int py = static_cast<int>(
        std::lround(l.bottom - (t - m.y.lo) / (m.y.hi - m.y.lo) * (l.bottom - l.top)));
    canvas.Fill(l.left, py, l.right - l.left + 1, 1, kGridLine);
    const std::string label = TickLabel(plan.y, t);
    // Right-aligned one cell from the plot; 7/18 of the cell is half the height of a capital,
    // which centres the label on its line.
    canvas.Text(l.left - l.cellW - BitmapFont::Width(label, l.scale), py - l.cellH * 7 / 18, label,
                kChartInk, l.scale);
  }
  for (double t : m.x.ticks) {
    const int px = static_cast<int>(std::lround(m.X(t)));
    canvas.Fill(px, l.top, 1, l.bottom - l.top, kGridLine);
    canvas.Fill(px, l.bottom, 1, l.scale * 3, kChartInk);
    const std::string label = TickLabel(plan.x, t);
    canvas.Text(px - BitmapFont::Width(label, l.scale) / 2, l.bottom + l.scale * 5, label,
                kChartInk, l.scale);
  }
  // The axes come last, over the grid lines that fall on the same pixels.
  canvas.Fill(l.left, l.top, 1, l.bottom - l.top + 1, kChartInk);
  canvas.Fill(l.left, l.bottom, l.right - l.left + 1, 1, kChartInk);
}

void DrawBand(Canvas& canvas, const LineChartPlan& plan, const ChartSeries& s, const Mapper& m) {
  // The shortest list decides, so a series without a band draws nothing here.
  const size_t n = std::min({plan.xs.size(), s.low.size(), s.high.size()});
  for (size_t i = 0; i + 1 < n; ++i) {
    const double x0 = m.X(plan.xs[i]), x1 = m.X(plan.xs[i + 1]);
    const int from = static_cast<int>(std::lround(x0));
    const int to = static_cast<int>(std::lround(x1));
    // Each column once: a segment owns its columns up to, not including, the next one's first.
    for (int px = from; px < to || (px == to && i + 2 == n); ++px) {
      // A rounded column can lie before x0 when several points share a pixel: the band stays
      // between the two points rather than running on past them out of the plot.
      const double t = to == from ? 0 : std::clamp((px - x0) / (x1 - x0), 0.0, 1.0);
      // Interpolated in pixels, not values, so the band's edges are straight on a logarithmic axis
      // too, like the median's segments.
      const double lowY = m.Y(s.low[i]) + (m.Y(s.low[i + 1]) - m.Y(s.low[i])) * t;
      const double highY = m.Y(s.high[i]) + (m.Y(s.high[i + 1]) - m.Y(s.high[i])) * t;
      const int top = static_cast<int>(std::lround(std::min(lowY, highY)));
      const int bottom = static_cast<int>(std::lround(std::max(lowY, highY)));
      // Shading blends with what is there: a column done twice would reach an opacity of about
      // 0.42 instead of 0.24 and show as a stripe.
      canvas.Shade(px, top, 1, bottom - top + 1, s.colour, kBandOpacity);
    }
  }
}

void DrawMedian(Canvas& canvas, const LineChartPlan& plan, const ChartSeries& s, const Layout& l,
                const Mapper& m) {
  const size_t n = std::min(plan.xs.size(), s.median.size());
  const int thickness = std::max(2, l.scale);
  // One point makes no segment, so it is drawn as a square, 4 pixels wide at scale 2.
  if (n == 1)
    canvas.Fill(static_cast<int>(m.X(plan.xs[0])) - thickness,
                static_cast<int>(m.Y(s.median[0])) - thickness, 2 * thickness, 2 * thickness,
                s.colour);
  for (size_t i = 0; i + 1 < n; ++i)
    canvas.Line(m.X(plan.xs[i]), m.Y(s.median[i]), m.X(plan.xs[i + 1]), m.Y(s.median[i + 1]),
                s.colour, thickness);
}

struct LegendEntry {
  std::string text;
  Rgb colour;
  bool band;
};

std::vector<LegendEntry> LegendOf(const LineChartPlan& plan) {
  std::vector<LegendEntry> entries;
  for (const ChartSeries& s : plan.series) {
    const std::string prefix = s.label.empty() ? "" : s.label + " ";
    entries.push_back({prefix + "median (p50)", s.colour, false});
    // The band is listed only for a series that has low values.
    if (!s.low.empty())
      entries.push_back({prefix + "p10-p90", s.colour, true});
  }
  return entries;
}

// Must add up the same steps that DrawLegend takes, or the legend is misplaced. The gap after the
// last entry is counted too.
int LegendWidth(const std::vector<LegendEntry>& entries, const Layout& l) {
  int width = 0;
  for (const LegendEntry& e : entries)
    width += kSwatch * l.scale / 2 + l.cellW + BitmapFont::Width(e.text, l.scale) + 3 * l.cellW;
  return width;
}

void DrawLegend(Canvas& canvas, const std::vector<LegendEntry>& entries, int x, int y,
                const Layout& l) {
  const int swatch = kSwatch * l.scale / 2;
  for (const LegendEntry& e : entries) {
    // A band's swatch is a block as tall as the capitals, a median's a thin line at their middle.
    if (e.band)
      canvas.Shade(x, y, swatch, l.cellH * 7 / 9, e.colour, kBandOpacity * 1.6);
    else
      canvas.Fill(x, y + l.cellH * 7 / 18 - l.scale, swatch, std::max(2, l.scale), e.colour);
    x += swatch + l.cellW;
    canvas.Text(x, y, e.text, kChartInk, l.scale);
    x += BitmapFont::Width(e.text, l.scale) + 3 * l.cellW;
  }
}

// Places the title, the legend and the axes' labels around the plot; returns the plot's edges.
Layout LayOut(Canvas& canvas, ChartArea area, const LineChartPlan& plan, int scale,
              const std::vector<LegendEntry>& legend) {
  Layout l;
  l.scale = scale;
  l.cellW = BitmapFont::kAdvance * scale;
  l.cellH = BitmapFont::kGlyphHeight * scale;
  l.pad = 2 * l.cellW;
  const int titleY = area.y + l.pad;
  canvas.Text(area.x + l.pad, titleY, plan.title, kChartInk, scale);
  const int legendWidth = LegendWidth(legend, l);
  const int titleRight = area.x + l.pad + BitmapFont::Width(plan.title, scale) + 4 * l.cellW;
  int legendY = titleY;
  int legendX = area.x + area.width - l.pad - legendWidth;
  if (legendX < titleRight) {  // not beside the title: on a row of its own below it
    legendY = titleY + l.cellH + l.cellH / 2;
    legendX = area.x + l.pad;
  }
  DrawLegend(canvas, legend, legendX, legendY, l);
  int below = legendY + l.cellH;
  if (!plan.subtitle.empty()) {
    const int subtitleY = std::max(below, titleY + l.cellH) + l.cellH / 2;
    canvas.Text(area.x + l.pad, subtitleY, plan.subtitle, kMutedInk, scale);
    below = subtitleY + l.cellH;
  }
  l.top = below + l.cellH;
  // Leaves room for the tick labels, the x title and the padding: 36 + 16 + 24 = 76 pixels at
  // scale 2. The offsets used in DrawGrid and for the x title depend on it.
  l.bottom = area.y + area.height - l.pad - 2 * l.cellH - l.scale * 8;
  // The two extra cells make room for the last x label, which is centred on its tick and can reach
  // past the plot.
  l.right = area.x + area.width - l.pad - 2 * l.cellW;
  return l;
}

}  // namespace

void DrawLineChart(Canvas& canvas, ChartArea area, const LineChartPlan& plan, int scale) {
  const std::vector<LegendEntry> legend = LegendOf(plan);
  Layout l = LayOut(canvas, area, plan, scale, legend);
  // One tick per three text rows, and at least 2: a 400 pixel plot at scale 2 allows 400 / 54 = 7.
  const int maxYTicks = std::max(2, (l.bottom - l.top) / (3 * l.cellH));
  const AxisTicks y = YTicks(plan, maxYTicks);
  int widestY = 0;
  for (double t : y.ticks)
    widestY = std::max(widestY, BitmapFont::Width(TickLabel(plan.y, t), scale));
  // The y title reads upwards at the left edge, the tick labels between it and the plot.
  l.left = area.x + l.pad + l.cellH + l.cellW + widestY + l.cellW;
  const AxisTicks x = XTicks(plan, l);
  const Mapper m{l, x, y, plan.y};
  DrawGrid(canvas, plan, l, m);
  // All bands go down before the first median, so that no band tints another series' line.
  for (const ChartSeries& s : plan.series)
    DrawBand(canvas, plan, s, m);
  for (const ChartSeries& s : plan.series)
    DrawMedian(canvas, plan, s, l, m);
  // A title longer than the axis is written smaller rather than run into the legend.
  const int yTitleScale =
      BitmapFont::Width(plan.y.title, scale) <= l.bottom - l.top ? scale : std::max(1, scale / 2);
  const int yTitleWidth = BitmapFont::Width(plan.y.title, yTitleScale);
  // TextUp starts at the text's lower end, so half the title's width is added to the middle: for a
  // plot from 100 to 300 and a width of 80, it runs from 240 up to 160.
  canvas.TextUp(area.x + l.pad, (l.top + l.bottom + yTitleWidth) / 2, plan.y.title, kMutedInk,
                yTitleScale);
  const int xTitleWidth = BitmapFont::Width(plan.x.title, scale);
  canvas.Text((l.left + l.right - xTitleWidth) / 2, l.bottom + l.scale * 8 + l.cellH, plan.x.title,
              kMutedInk, scale);
}

Image LineChartImage(const LineChartPlan& plan, int width, int height) {
  Canvas canvas(width, height, kChartPaper);
  DrawLineChart(canvas, {0, 0, width, height}, plan);
  // Moves the pixels out, which is fine as the canvas ends here.
  return canvas.Take();
}

}  // namespace mergefort
