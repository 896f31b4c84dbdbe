/*
 * Puts a finished report on disk as JSON, tables and pictures, with paths derived from the
 * report's own. WriteStudyFiles goes through them one by one and stops at the first failure,
 * leaving the earlier files in place. PrepareReportFolder has to come first, since the writers do
 * not make folders.
 */
#include "app/sim/study/StudyFiles.h"

#include <filesystem>
#include <fstream>

#include "app/image/Png.h"
#include "app/sim/ReportPaths.h"
#include "app/sim/study/Metrics.h"
#include "app/sim/study/StudyCharts.h"
#include "app/sim/study/StudyReport.h"

namespace mergefort::sim {

Status PrepareReportFolder(const std::string& reportPath) {
  const std::filesystem::path folder = std::filesystem::path(reportPath).parent_path();
  std::error_code error;
  // A bare file name such as "study.json" has no parent and goes into the current folder. An error
  // from this query is not reported, because making the folder below sets `error` anew.
  if (folder.empty() || std::filesystem::is_directory(folder, error))
    return Done{};
  std::filesystem::create_directories(folder, error);
  if (error)
    return Failure{"--report: cannot make the folder " + folder.string() + " (" + error.message() +
                   ")"};
  return Done{};
}

Status WriteTextFile(const std::string& path, std::string_view text, std::string_view what) {
  // Binary mode keeps line breaks the same on every platform.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // Closing flushes the buffer, so a full disk may show up only here. A failed open or write also
  // leaves the stream in a failed state, and the one test after closing catches all three.
  file.close();
  if (!file)
    return Failure{"cannot write the " + std::string(what) + " " + path};
  return Done{};
}

std::string ReportText(const nlohmann::json& json) {
  return json.dump(2) + "\n";
}

Result<std::vector<std::string>> WriteStudyFiles(const std::string& reportPath,
                                                 const nlohmann::json& report) {
  struct Text {
    std::string path, contents;
    const char* what;
  };
  // The three texts are built in memory before the first is written.
  const Text texts[] = {
      {reportPath, ReportText(report), "report"},
      {BesideReport(reportPath, ".csv"), MinutesCsv(report), "table"},
      {BesideReport(reportPath, ".milestones.csv"), MilestonesCsv(report), "milestone table"}};
  std::vector<std::string> written;
  for (const Text& t : texts) {
    if (Status s = WriteTextFile(t.path, t.contents, t.what); !s.ok())
      return Failure{s.error()};
    written.push_back(t.path);
  }
  for (size_t i = 0; i < kMetricCount; ++i) {
    const std::string path = MetricChartPath(reportPath, kMetrics[i].key);
    if (Status s = WritePng(path, MetricChart({{"", &report}}, i)); !s.ok())
      return Failure{s.error()};
    written.push_back(path);
  }
  const std::string summary = BesideReport(reportPath, ".summary.png");
  if (Status s = WritePng(summary, SummaryPage(report)); !s.ok())
    return Failure{s.error()};
  written.push_back(summary);
  return written;
}

}  // namespace mergefort::sim
