/*
 * Reads the words from left to right as pairs of flag and value, and stops at the first that is
 * wrong. A repeated flag replaces its earlier value, and the chart's default path is worked out
 * once all words are read.
 */
#include "app/sim/SimOptions.h"

#include "app/sim/ReportPaths.h"
#include "engine/NumberText.h"

namespace mergefort::sim {

namespace {

// A week of game time is far more than any balance question needs and keeps a typo such as
// "--minutes 600000" from running for hours.
constexpr double kMaxMinutes = 7 * 24 * 60;

}  // namespace

Result<double> ParseMinutes(const std::string& value) {
  std::optional<double> minutes = engine::ParseNumber<double>(value);
  // 0 is refused, while the limit itself, 10080, is accepted.
  if (!minutes || *minutes <= 0 || *minutes > kMaxMinutes)
    return Failure{"--minutes: \"" + value + "\" is not a number of minutes from 0 to " +
                   std::to_string(static_cast<int>(kMaxMinutes))};
  return *minutes;
}

Result<SimOptions> ParseSimArgs(const std::vector<std::string>& args) {
  SimOptions options;
  bool chartGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Checked before the value, so an unknown last word is reported as unknown, not as lacking a
    // value.
    if (flag != "--minutes" && flag != "--report" && flag != "--chart" && flag != "--dump")
      return Failure{"unknown word \"" + flag +
                     "\" (usage: sim [--minutes N] [--report FILE] [--chart FILE] [--dump FILE])"};
    if (i + 1 == args.size())
      return Failure{flag + " needs a value"};
    const std::string& value = args[++i];
    if (flag == "--minutes") {
      Result<double> minutes = ParseMinutes(value);
      if (!minutes.ok())
        return Failure{minutes.error()};
      options.minutes = minutes.value();
    } else if (value.empty()) {
      // An empty path means "not asked for" in SimOptions, so accepting one would silently drop
      // the file.
      return Failure{flag + " needs a file name"};
    } else if (flag == "--report") {
      options.reportPath = value;
    } else if (flag == "--dump") {
      options.dumpPath = value;
    } else {
      options.chartPath = value;
      chartGiven = true;
    }
  }
  // Waits for the end of the loop so that a given --chart wins whether it comes before or after
  // --report.
  if (!chartGiven && !options.reportPath.empty())
    options.chartPath = BesideReport(options.reportPath, ".png");
  return options;
}

}  // namespace mergefort::sim
