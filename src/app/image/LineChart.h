// A line chart of one or more series over a shared x axis, each a median line with the band from
// its low to its high percentile shaded around it: a title, a legend above the plot (so it never
// covers a line), both axes with round-number ticks and their titles with units.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/image/Canvas.h"

namespace mergefort {

struct ChartSeries {
  std::string label;  // its legend entries: "<label> p50" and "<label> p10-p90"
  Rgb colour;
  std::vector<double> median, low, high;  // one value per x; low and high empty: no band
};

struct ChartAxis {
  std::string title;                          // with its unit: "gold per second (log scale)"
  std::function<std::string(double)> format;  // a tick's label from its value
  bool logarithmic = false;                   // values at or below 0 sit on the bottom line
  bool whole = false;                         // ticks on whole numbers only (levels, stages)
};

struct LineChartPlan {
  std::string title;
  std::string subtitle;    // a line under the title, or none
  std::vector<double> xs;  // ascending
  ChartAxis x, y;
  std::vector<ChartSeries> series;
};

struct ChartArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// Draws the chart inside `area` of the canvas; text at `scale` (2 reads well at 100 % zoom).
void DrawLineChart(Canvas& canvas, ChartArea area, const LineChartPlan& plan, int scale = 2);
[[nodiscard]] Image LineChartImage(const LineChartPlan& plan, int width, int height);

inline constexpr Rgb kChartPaper{252, 251, 247};
inline constexpr Rgb kChartInk{40, 40, 46};

}  // namespace mergefort
