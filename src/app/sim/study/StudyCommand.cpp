/*
 * Carries the two study commands from their arguments to an exit code. RunStudyCommand checks the
 * options, turns them into a StudyPlan and hands that to Compare or to Play, whose records become
 * either a shard report or a full one. RunMergeCommand gets its records from shard reports instead
 * and then builds the full report with the same functions. Errors travel up as Results and leave
 * through Fail, which prints them and gives the exit code.
 */
#include "app/sim/study/StudyCommand.h"

#include <cstdio>
#include <ostream>

#include "app/sim/study/Durations.h"
#include "app/sim/study/Milestones.h"
#include "app/sim/study/StudyCompare.h"
#include "app/sim/study/StudyFiles.h"
#include "app/sim/study/StudyMerge.h"
#include "app/sim/study/StudyOptions.h"
#include "app/sim/study/StudyProgress.h"

namespace mergefort::sim {

namespace {

// For arguments that cannot be used; a failure during the work itself returns 1, Fail's default.
constexpr int kExitUsage = 2;
constexpr uint64_t kDefaultSeed = 1;

int Fail(const SimHost& host, const std::string& message, int code = 1) {
  host.err << "mergefort sim: " << message << "\n";
  return code;
}

// The milestones as fixed-width lines for the terminal, in the order of kMilestoneNames. The
// longest wall follows without a reach, then a line for each skipped behaviour.
std::string MilestoneText(const nlohmann::json& report) {
  const auto cell = DurationCell;
  std::string text;
  char line[200];
  std::snprintf(line, sizeof line, "%-16s %14s %14s %14s  %s\n", "milestone", "p10", "p50", "p90",
                "reached");
  text += line;
  for (std::string_view name : kMilestoneNames) {
    const nlohmann::json& m = report["milestones"][std::string(name)];
    std::snprintf(line, sizeof line, "%-16s %14s %14s %14s  %3.0f %%\n", std::string(name).c_str(),
                  cell(m["p10"]).c_str(), cell(m["p50"]).c_str(), cell(m["p90"]).c_str(),
                  100 * m["reached"].get<double>());
    text += line;
  }
  const nlohmann::json& wall = report["walls"]["longest"];
  std::snprintf(line, sizeof line, "%-16s %14s %14s %14s\n", "longest wall",
                cell(wall["p10"]).c_str(), cell(wall["p50"]).c_str(), cell(wall["p90"]).c_str());
  text += line;
  for (const nlohmann::json& s : report["skipped"])
    text += "skipped " + s["behaviour"].get<std::string>() + ": the game has no " +
            s["view"].get<std::string>() + " yet\n";
  return text;
}

// Expects the report's own path first, as the writers return it, and at least one path on success:
// the count of the other files is the size less one.
int Written(const SimHost& host, const Result<std::vector<std::string>>& files) {
  if (!files.ok())
    return Fail(host, files.error());
  host.out << "report: " << files.value().front() << " (and " << files.value().size() - 1
           << " files beside it)\n";
  return 0;
}

// Joins the study's options with the launch options. Seed and clock fall back to fixed values, not
// to the time of day or a random number, so that a study started twice with the same options plays
// the same games.
StudyPlan PlanOf(const StudyOptions& o, const Policy& policy, const LaunchOptions& launch) {
  StudyPlan plan;
  plan.dataDir = launch.dataDir;
  plan.policy = policy;
  plan.runs = o.runs;
  plan.firstSeed = launch.seed.value_or(kDefaultSeed);
  plan.minutes = o.minutes;
  plan.clockMs = launch.clockMs.value_or(kStudyClockMs);
  plan.jobs = o.jobs;
  plan.shard = o.shard;
  return plan;
}

// Kept together because a report is built from both: the records alone do not say which study they
// belong to.
struct Played {
  StudyIdentity identity;
  std::vector<RunRecord> records;
};

// The plan's runs, with the progress on the terminal, and the identity their report gets.
Result<Played> Play(const StudyPlan& plan, const SimHost& host) {
  // Worked out before the runs, so that a failure here ends the command before any game is played.
  Result<StudyIdentity> identity = IdentityOf(plan);
  if (!identity.ok())
    return Failure{identity.error()};
  // The progress counts this shard's runs, not the study's: 10 runs in 3 shards give a total of 3
  // or 4.
  const RunRange range = ShardRuns(plan.runs, plan.shard);
  StudyProgress progress(host.out, host.outIsTerminal, range.end - range.first, plan.minutes);
  Result<std::vector<RunRecord>> records = PlayStudy(plan, &progress);
  if (!records.ok())
    return Failure{records.error()};
  progress.Finish();
  return Played{identity.value(), std::move(records.value())};
}

// Takes the plan by value because it puts each side's data folder into it. Seeds, minutes, clock
// and policy stay the same for both sides, which is what lets the runs be paired afterwards.
int Compare(const StudyOptions& o, StudyPlan plan, const SimHost& host) {
  nlohmann::json reports[2];
  std::vector<RunRecord> records[2];
  for (int side = 0; side < 2; ++side) {
    plan.dataDir = o.compare[static_cast<size_t>(side)];
    host.out << (side == 0 ? "A: " : "B: ") << plan.dataDir << "\n";
    Result<Played> played = Play(plan, host);
    if (!played.ok())
      return Fail(host, played.error());
    // Just the records are moved out; the identity is still read from `played` on the next line.
    records[side] = std::move(played.value().records);
    reports[side] = StudyReportJson(played.value().identity, records[side]);
  }
  const nlohmann::json compare = CompareJson(reports[0], reports[1], records[0], records[1]);
  host.out << CompareTable(compare);
  // Without a report path the table on the terminal is the whole result.
  if (o.reportPath.empty())
    return 0;
  return Written(host, WriteCompareFiles(o.reportPath, compare));
}

}  // namespace

// Cheap checks come first: options, policy and save folder are settled before the report's folder
// is made, and that before the first run.
int RunStudyCommand(const std::vector<std::string>& args, const LaunchOptions& launch,
                    const SimHost& host) {
  Result<StudyOptions> options = ParseStudyArgs(args, host.cores);
  if (!options.ok())
    return Fail(host, options.error(), kExitUsage);
  const StudyOptions& o = options.value();
  Result<Policy> policy = PolicyByName(o.policy);
  if (!policy.ok())
    return Fail(host, policy.error(), kExitUsage);
  if (!launch.saveDir.empty())
    return Fail(host, "a study keeps each run's save to the run; --save-dir is for a single run",
                kExitUsage);
  if (!o.reportPath.empty())
    if (Status folder = PrepareReportFolder(o.reportPath); !folder.ok())
      return Fail(host, folder.error());
  const StudyPlan plan = PlanOf(o, policy.value(), launch);
  if (!o.compare.empty())
    return Compare(o, plan, host);
  Result<Played> played = Play(plan, host);
  if (!played.ok())
    return Fail(host, played.error());
  const auto& [identity, records] = played.value();
  // A shard writes its raw records and no milestones. Percentiles of slices cannot be combined
  // into those of the whole study, so they have to wait for the merge.
  if (o.sharded) {
    const std::string text = ShardReportJson(identity, plan.shard, records).dump();
    if (Status s = WriteTextFile(o.reportPath, text + "\n", "shard report"); !s.ok())
      return Fail(host, s.error());
    host.out << "shard report: " << o.reportPath << "\n";
    return 0;
  }
  const nlohmann::json report = StudyReportJson(identity, records);
  host.out << MilestoneText(report);
  if (o.reportPath.empty())
    return 0;
  return Written(host, WriteStudyFiles(o.reportPath, report));
}

int RunMergeCommand(const std::vector<std::string>& args, const SimHost& host) {
  Result<MergeOptions> options = ParseMergeArgs(args);
  if (!options.ok())
    return Fail(host, "merge: " + options.error(), kExitUsage);
  // Done before the shards are read, so a folder that cannot be made is reported first.
  if (Status folder = PrepareReportFolder(options.value().reportPath); !folder.ok())
    return Fail(host, "merge: " + folder.error());
  Result<MergedStudy> merged = MergeShardReports(options.value().shardPaths);
  if (!merged.ok())
    return Fail(host, "merge: " + merged.error());
  // From here on the path is that of an unsharded study, with the merged records standing in for
  // played ones.
  const nlohmann::json report = StudyReportJson(merged.value().identity, merged.value().records);
  host.out << MilestoneText(report);
  return Written(host, WriteStudyFiles(options.value().reportPath, report));
}

}  // namespace mergefort::sim
