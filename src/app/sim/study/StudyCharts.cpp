/*
 * Turns a study's JSON report into pictures: one chart of one metric for one or more reports, or a
 * tall page with all the metrics and a table. IdentityOf copies the report's rows into a
 * LineChartPlan without drawing, so the same plan serves a stand-alone image and a cell of the
 * page. DrawMilestones writes its text straight onto the page's canvas, working downwards. The
 * report must already hold its rows, milestones and walls, since they are read here without a
 * fallback; just the values of the "study" heading have defaults.
 */
#include "app/sim/study/StudyCharts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "app/image/BitmapFont.h"
#include "app/image/LineChart.h"
#include "app/sim/study/Durations.h"
#include "app/sim/study/Metrics.h"
#include "app/sim/study/Milestones.h"
#include "ui/ViewTools.h"

namespace mergefort::sim {

namespace {

constexpr std::array<Rgb, 2> kSeriesColours{{{200, 110, 0}, {30, 100, 190}}};
constexpr double kMinutesShownInHours = 180;  // longer studies count their x axis in hours

// `format` must take exactly one double. A result longer than the buffer is cut off at 47
// characters rather than overflowing.
std::string Formatted(const char* format, double value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A tick's value in the game's own units: 500, 1.5K, 2M; small fractions with a digit or two.
std::string AmountLabel(double v) {
  // From 1000 up the game's own gold notation takes over. Below that 250 gives "250", and a
  // fraction keeps two significant digits, so 0.123 gives "0.12".
  if (v >= 1000)
    return ViewTools::GoldToString(v, "F1");
  if (v >= 1 || v == 0)
    return Formatted("%g", v);
  return Formatted("%.2g", v);
}

std::string WholeLabel(double v) {
  return Formatted("%.0f", v);
}

double MinutesOf(const nlohmann::json& report) {
  return report["study"].value("minutes", 0.0);
}

// Plans the chart of one metric with a series per report. The first report's length decides the x
// unit for the whole chart, so that series of a comparison share one scale. An empty list gives a
// plan without series, in minutes.
LineChartPlan IdentityOf(const std::vector<ChartedReport>& reports, size_t metric) {
  const Metric& m = kMetrics[metric];
  LineChartPlan chart;
  chart.title = std::string(m.title);
  // The limit itself still counts in minutes: a study of 180 minutes is labelled in minutes, one
  // of 240 runs from 0 to 4 hours.
  const bool hours = !reports.empty() && MinutesOf(*reports.front().report) > kMinutesShownInHours;
  chart.x = {hours ? "game hours" : "game minutes", WholeLabel, false, !hours};
  // Hour ticks may fall between whole hours. WholeLabel would round 1.5 to "2", so they keep their
  // fraction.
  if (hours)
    chart.x.format = [](double v) { return Formatted("%g", v); };
  chart.y = {std::string(m.axis), m.amount ? AmountLabel : WholeLabel, m.logarithmic, m.whole};
  const std::string key(m.key);
  for (size_t r = 0; r < reports.size(); ++r) {
    // Colours repeat after the second series: a third report would be drawn in the first one's
    // colour.
    ChartSeries series{reports[r].label, kSeriesColours[r % kSeriesColours.size()]};
    const nlohmann::json& minutes = (*reports[r].report)["minutes"];
    std::vector<double> xs;
    // The three curves and the x list grow together, so entry i of each belongs to the same row of
    // the report.
    for (const nlohmann::json& row : minutes) {
      const double minute = row["minute"].get<double>();
      xs.push_back(hours ? minute / 60 : minute);
      series.low.push_back(row[key]["p10"].get<double>());
      series.median.push_back(row[key]["p50"].get<double>());
      series.high.push_back(row[key]["p90"].get<double>());
    }
    // The chart has one x list for its series, so the longest is kept. On a tie the first report's
    // stays, and a shorter report merely has fewer points.
    if (xs.size() > chart.xs.size())
      chart.xs = std::move(xs);
    chart.series.push_back(std::move(series));
  }
  return chart;
}

// The milestone table and the walls, in a panel of the summary page.
void DrawMilestones(Canvas& canvas, ChartArea area, const nlohmann::json& report) {
  // Lays the panel out in character cells at double size. `y` is the one cursor: each block draws
  // at it and then moves it down, so the order of the blocks is their order on the page.
  constexpr int scale = 2;
  const int cell = BitmapFont::kAdvance * scale;
  const int line = BitmapFont::kLineHeight * scale + 4;
  // Offsets in characters: 16 for the name, then 13 for each of the three durations, with the
  // reach from 55 on.
  const std::array<int, 5> columns{0, 16 * cell, 29 * cell, 42 * cell, 55 * cell};
  int x = area.x + 2 * cell;
  int y = area.y + 2 * cell;
  canvas.Text(x, y, "Milestones (game time; - : fewer runs got there)", kChartInk, scale);
  y += line + line / 2;
  const std::array<std::string, 5> head{"", "p10", "p50", "p90", "reached"};
  for (size_t c = 0; c < head.size(); ++c)
    canvas.Text(x + columns[c], y, head[c], kChartInk, scale);
  y += line;
  canvas.Fill(x, y - 6, area.width - 4 * cell, 1, kChartInk);
  // Captures `y` by reference and moves it one line down, so callers need no positions of their
  // own.
  auto row = [&](const std::string& name, const nlohmann::json& p, const std::string& reached) {
    const std::array<std::string, 5> cells{name, DurationCell(p["p10"]), DurationCell(p["p50"]),
                                           DurationCell(p["p90"]), reached};
    for (size_t c = 0; c < cells.size(); ++c)
      canvas.Text(x + columns[c], y, cells[c], kChartInk, scale);
    y += line;
  };
  for (std::string_view name : kMilestoneNames) {
    const nlohmann::json& m = report["milestones"][std::string(name)];
    // The report holds the reach as a fraction: 0.85 is shown as "85 %".
    row(std::string(name), m, Formatted("%.0f %%", 100 * m["reached"].get<double>()));
  }
  y += line / 2;
  canvas.Text(x, y, "Longest wall (no new stage or cannon level)", kChartInk, scale);
  y += line + line / 2;
  row("length", report["walls"]["longest"], "");
  row("starts at", report["walls"]["start"], "");
  const nlohmann::json& skipped = report["skipped"];
  if (skipped.empty())
    return;
  y += line / 2;
  canvas.Text(x, y, "Skipped, the game has no view for them yet:", kChartInk, scale);
  y += line;
  std::string text;
  // Fills lines greedily. When the next item would pass the panel's inner width, the line so far
  // is drawn with a trailing comma and the item opens a new one. The last line is still in `text`
  // after the loop and is drawn there.
  for (const nlohmann::json& s : skipped) {
    const std::string item = s["behaviour"].get<std::string>();
    if (BitmapFont::Width(text + ", " + item, scale) > area.width - 4 * cell) {
      canvas.Text(x, y, text + ",", kChartInk, scale);
      y += line;
      text.clear();
    }
    text += (text.empty() ? "" : ", ") + item;
  }
  canvas.Text(x, y, text, kChartInk, scale);
}

// The last seed is included: first seed 1 and 200 runs give "1-200". A count of zero is treated as
// one, so the range cannot end before it starts.
std::string StudyLine(const nlohmann::json& study) {
  const uint64_t first = study.value("firstSeed", uint64_t{1});
  const int runs = study.value("runs", 0);
  char text[256];
  std::snprintf(text, sizeof text, "%s player, %d runs of %g game minutes, seeds %llu-%llu",
                study.value("policy", std::string()).c_str(), runs, study.value("minutes", 0.0),
                static_cast<unsigned long long>(first),
                static_cast<unsigned long long>(first + std::max(runs, 1) - 1));
  return text;
}

}  // namespace

// The subtitle describes the first report alone; the others are told apart by their labels.
Image MetricChart(const std::vector<ChartedReport>& reports, size_t metric) {
  LineChartPlan chart = IdentityOf(reports, metric);
  if (!reports.empty())
    chart.subtitle = StudyLine((*reports.front().report)["study"]);
  return LineChartImage(chart, kMetricChartWidth, kMetricChartHeight);
}

Image SummaryPage(const nlohmann::json& report) {
  // Three rows of two charts, then the last chart beside the milestone table, which needs more
  // height than a chart.
  constexpr int kCellWidth = 800, kCellHeight = 450, kLastRowHeight = 620, kHeader = 110;
  // Whole division leaves an odd last metric out of the full rows: seven metrics give 3 rows, and
  // the seventh lands in row 3, column 0, at the taller height.
  constexpr int kFullRows = static_cast<int>(kMetricCount / 2);
  Canvas canvas(2 * kCellWidth, kHeader + kFullRows * kCellHeight + kLastRowHeight, kChartPaper);
  canvas.Text(24, 24, "Balance study", kChartInk, 4);
  canvas.Text(24, 24 + 4 * BitmapFont::kLineHeight,
              StudyLine(report["study"]) + ", clock " +
                  report["study"].value("clock", std::string()) + ", data " +
                  report["study"].value("data", std::string()),
              kChartInk, 2);
  // A lone report needs no legend prefix, hence the empty label. The list holds a pointer to
  // `report`, which outlives it here.
  const std::vector<ChartedReport> one{{"", &report}};
  for (size_t i = 0; i < kMetricCount; ++i) {
    const int row = static_cast<int>(i / 2);
    const ChartArea area{static_cast<int>(i % 2) * kCellWidth, kHeader + row * kCellHeight,
                         kCellWidth, row < kFullRows ? kCellHeight : kLastRowHeight};
    DrawLineChart(canvas, area, IdentityOf(one, i));
  }
  // The cell right of the last chart, which stays free only while the number of metrics is odd.
  DrawMilestones(
      canvas, {kCellWidth, kHeader + kFullRows * kCellHeight, kCellWidth, kLastRowHeight}, report);
  return canvas.Take();
}

}  // namespace mergefort::sim
