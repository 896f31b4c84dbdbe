/*
 * Compares two studies by subtracting their times run by run and summarising the differences.
 * CompareJson puts both reports and the shifts into one document, and CompareTable and
 * WriteCompareFiles work from that document alone. ShiftNames gives both the same rows in the same
 * order, and SideOf finds a row's values in either report. A shift is B minus A, so a negative one
 * means that B was sooner or its wall shorter.
 */
#include "app/sim/study/StudyCompare.h"

#include <cstdio>

#include "app/image/Png.h"
#include "app/sim/ReportPaths.h"
#include "app/sim/study/Durations.h"
#include "app/sim/study/Metrics.h"
#include "app/sim/study/Milestones.h"
#include "app/sim/study/Percentiles.h"
#include "app/sim/study/StudyCharts.h"
#include "app/sim/study/StudyFiles.h"

namespace mergefort::sim {

namespace {

// Key of the longest wall among the shifts, beside the milestone names. A milestone must not have
// this name, or SideOf would return the wall for it.
constexpr const char* kLongestWall = "longestWall";

// Without a pair there are no percentiles to take. The three keys are still written, as nulls, so
// that readers can look them up without a check, and "pairs" is 0.
nlohmann::json ShiftJson(const std::vector<double>& shifts) {
  nlohmann::json out = shifts.empty()
                           ? nlohmann::json{{"p10", nullptr}, {"p50", nullptr}, {"p90", nullptr}}
                           : PercentilesJson(shifts);
  out["pairs"] = shifts.size();
  return out;
}

// Pairs by position, not by looking at the seeds, so both lists must be in the same seed order. A
// run counts only if both sides have a time: with A at 300, 400 and none, and B at 240, 430 and
// 500, the differences are -60 and 30, from 2 pairs.
template <class Time>
nlohmann::json PairedShift(const std::vector<RunRecord>& a, const std::vector<RunRecord>& b,
                           const Time& time) {
  std::vector<double> shifts;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const std::optional<double> ta = time(a[i]), tb = time(b[i]);
    if (ta && tb)
      shifts.push_back(TenthOfSecond(*tb - *ta));
  }
  return ShiftJson(shifts);
}

// A shift always shows its sign, with "+" for zero. ShortDuration gets the size without the sign,
// which is put in front here. Null goes to DurationCell, signed or not.
std::string Cell(const nlohmann::json& value, bool signedTime) {
  if (!value.is_number() || !signedTime)
    return DurationCell(value);
  const double v = value.get<double>();
  std::string sign(1, v < 0 ? '-' : '+');
  return sign.append(ShortDuration(v < 0 ? -v : v));
}

// Null becomes an empty field, so a spreadsheet sees a missing value rather than a word or a zero.
std::string CsvCell(const nlohmann::json& value) {
  return value.is_null() ? "" : value.dump();
}

std::vector<std::string> ShiftNames() {
  std::vector<std::string> names(kMilestoneNames.begin(), kMilestoneNames.end());
  names.push_back(kLongestWall);
  return names;
}

// The p50 of A and B and their reach, for a milestone or the longest wall.
const nlohmann::json& SideOf(const nlohmann::json& report, const std::string& name) {
  // Returns a reference into `report`, valid as long as that document lives and is not changed.
  return name == kLongestWall ? report["walls"]["longest"] : report["milestones"][name];
}

}  // namespace

nlohmann::json CompareJson(const nlohmann::json& reportA, const nlohmann::json& reportB,
                           const std::vector<RunRecord>& a, const std::vector<RunRecord>& b) {
  nlohmann::json shift = nlohmann::json::object();
  // Entry i of a record's milestones belongs to name i, so the two must keep the same order.
  for (size_t i = 0; i < kMilestoneCount; ++i)
    shift[std::string(kMilestoneNames[i])] =
        PairedShift(a, b, [i](const RunRecord& r) { return r.milestones[i]; });
  shift[kLongestWall] =
      PairedShift(a, b, [](const RunRecord& r) { return std::optional<double>(r.wall.length); });
  // Both reports go in whole, because the table and the charts later need their medians and minute
  // rows.
  return {{"a", reportA}, {"b", reportB}, {"shift", std::move(shift)}};
}

std::string CompareTable(const nlohmann::json& compare) {
  std::string table;
  char line[256];
  std::snprintf(line, sizeof line, "%-15s %14s %14s   %-14s %-14s %-14s %s\n", "", "A p50", "B p50",
                "shift p10", "shift p50", "shift p90", "reached A/B");
  table += line;
  for (const std::string& name : ShiftNames()) {
    const nlohmann::json& a = SideOf(compare["a"], name);
    const nlohmann::json& b = SideOf(compare["b"], name);
    const nlohmann::json& s = compare["shift"][name];
    std::string reached;
    // An entry without a reach, such as the longest wall, leaves the column blank. Fractions
    // become whole percentages: 0.875 and 1 give "88/100 %".
    if (a.contains("reached"))
      reached = std::to_string(std::lround(100 * a["reached"].get<double>())) + "/" +
                std::to_string(std::lround(100 * b["reached"].get<double>())) + " %";
    std::snprintf(line, sizeof line, "%-15s %14s %14s   %-14s %-14s %-14s %s\n", name.c_str(),
                  Cell(a["p50"], false).c_str(), Cell(b["p50"], false).c_str(),
                  Cell(s["p10"], true).c_str(), Cell(s["p50"], true).c_str(),
                  Cell(s["p90"], true).c_str(), reached.c_str());
    table += line;
  }
  return table;
}

// Writes the JSON, then the table, then the charts, and stops at the first failure. Files written
// before it stay on disk, but their paths are not returned.
Result<std::vector<std::string>> WriteCompareFiles(const std::string& reportPath,
                                                   const nlohmann::json& compare) {
  std::vector<std::string> written;
  if (Status s = WriteTextFile(reportPath, ReportText(compare), "report"); !s.ok())
    return Failure{s.error()};
  written.push_back(reportPath);
  std::string csv = "milestone,a_p50,b_p50,shift_p10,shift_p50,shift_p90,pairs\n";
  for (const std::string& name : ShiftNames()) {
    const nlohmann::json& s = compare["shift"][name];
    csv += name + "," + CsvCell(SideOf(compare["a"], name)["p50"]) + "," +
           CsvCell(SideOf(compare["b"], name)["p50"]) + "," + CsvCell(s["p10"]) + "," +
           CsvCell(s["p50"]) + "," + CsvCell(s["p90"]) + "," + CsvCell(s["pairs"]) + "\n";
  }
  const std::string csvPath = BesideReport(reportPath, ".csv");
  if (Status s = WriteTextFile(csvPath, csv, "table"); !s.ok())
    return Failure{s.error()};
  written.push_back(csvPath);
  // The entries point into `compare`, so no report is copied for the charts.
  const std::vector<ChartedReport> both{{"A", &compare["a"]}, {"B", &compare["b"]}};
  for (size_t i = 0; i < kMetricCount; ++i) {
    const std::string path = MetricChartPath(reportPath, kMetrics[i].key);
    if (Status s = WritePng(path, MetricChart(both, i)); !s.ok())
      return Failure{s.error()};
    written.push_back(path);
  }
  return written;
}

}  // namespace mergefort::sim
