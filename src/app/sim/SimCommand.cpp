/*
 * Sends merge and study words to their own commands and plays anything else as a single run. A
 * single run parses its words, makes the report's folder, plays, then writes the report, the chart
 * and the dump in that order. The first failure ends the command, and files written before it
 * stay. The exit code is 2 for words that cannot be parsed, 1 for a later failure and 0 for
 * success.
 */
#include "app/sim/SimCommand.h"

#include <ostream>

#include "app/image/Png.h"
#include "app/sim/SimChart.h"
#include "app/sim/SimOptions.h"
#include "app/sim/Simulation.h"
#include "app/sim/study/StudyFiles.h"
#include "app/sim/study/StudyOptions.h"

namespace mergefort::sim {

namespace {

constexpr int kExitUsage = 2;
// Without a launch seed, repeated runs share this one; the clock falls back to nowMs instead, so
// their start times can still differ.
constexpr uint64_t kDefaultSeed = 1;

Status WriteJson(const std::string& path, const nlohmann::json& json, std::string_view what) {
  return WriteTextFile(path, ReportText(json), what);
}

}  // namespace

int RunSim(const std::vector<std::string>& args, const LaunchOptions& launch, int64_t nowMs,
           const SimHost& host) {
  if (IsMergeArgs(args))
    return RunMergeCommand(args, host);
  if (IsStudyArgs(args))
    return RunStudyCommand(args, launch, host);
  std::ostream& out = host.out;
  std::ostream& err = host.err;
  Result<SimOptions> options = ParseSimArgs(args);
  if (!options.ok()) {
    err << "mergefort sim: " << options.error() << "\n";
    return kExitUsage;
  }
  // The report's folder is made before the run plays, as a study's is, so a long run never ends
  // with nowhere to write.
  if (!options.value().reportPath.empty()) {
    if (Status folder = PrepareReportFolder(options.value().reportPath); !folder.ok()) {
      err << "mergefort sim: " << folder.error() << "\n";
      return 1;
    }
  }
  // The simulated player keeps its save in memory unless a folder is named, so a balance run
  // never touches the real player's progress.
  SimSetup setup{launch.dataDir, launch.saveDir, launch.seed.value_or(kDefaultSeed),
                 launch.clockMs.value_or(nowMs)};
  // The final state is a dump of the whole game, so it is kept only when --dump will write it.
  setup.keepFinalState = !options.value().dumpPath.empty();
  Result<SimRun> run = Simulate(setup, options.value().minutes, out);
  if (!run.ok()) {
    err << "mergefort sim: " << run.error() << "\n";
    return 1;
  }
  out << SpeedLine(run.value()) << "\n";
  if (!options.value().reportPath.empty()) {
    if (Status written = WriteJson(options.value().reportPath, ReportJson(run.value()), "report");
        !written.ok()) {
      err << "mergefort sim: " << written.error() << "\n";
      return 1;
    }
    out << "report: " << options.value().reportPath << "\n";
  }
  // Also runs when only --report was given, since ParseSimArgs then fills in the chart's path:
  // "out/r.json" brings "out/r.png".
  if (!options.value().chartPath.empty()) {
    if (Status drawn = WritePng(options.value().chartPath, DrawChart(run.value())); !drawn.ok()) {
      err << "mergefort sim: " << drawn.error() << "\n";
      return 1;
    }
    out << "chart: " << options.value().chartPath << "\n";
  }
  if (!options.value().dumpPath.empty()) {
    if (Status written = WriteJson(options.value().dumpPath, run.value().finalState, "state dump");
        !written.ok()) {
      err << "mergefort sim: " << written.error() << "\n";
      return 1;
    }
  }
  // Looked at last, so a run whose save failed still leaves its report, chart and dump, yet exits
  // with 1.
  if (!run.value().saveProblem.empty()) {
    err << "mergefort sim: " << run.value().saveProblem << "\n";
    return 1;
  }
  return 0;
}

}  // namespace mergefort::sim
