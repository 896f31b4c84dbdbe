// The files of a study's report: FILE.json, and beside it FILE.csv (the metrics minute by
// minute), FILE.milestones.csv, one chart per metric (FILE.gold.png, FILE.goldPerSecond.png, …)
// and the one-page FILE.summary.png.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/Result.h"

namespace mergefort::sim {

// Makes the folder the report and the files beside it go in, so that a missing folder or one that
// cannot be made is found before a study is played rather than after.
Status PrepareReportFolder(const std::string& reportPath);
// Writes `text` to `path` whole, or fails naming `what` and the path.
Status WriteTextFile(const std::string& path, std::string_view text, std::string_view what);
// A JSON document as the reports are written: two spaces of indent, a line break at the end.
std::string ReportText(const nlohmann::json& json);

// Every file of the report; the paths written, the report first.
Result<std::vector<std::string>> WriteStudyFiles(const std::string& reportPath,
                                                 const nlohmann::json& report);

}  // namespace mergefort::sim
