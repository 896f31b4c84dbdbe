/*
 * Turns the words of a command line into the settings of a study or of a merge, or into a message
 * saying which word is wrong. The two predicates tell which kind of command the words form; the
 * parsers build the options. The study parser checks each flag's spelling and value count, lets a
 * helper parse and store the value, and tests combinations of flags once all are read. Both
 * parsers stop at the first mistake.
 */
#include "app/sim/study/StudyOptions.h"

#include <algorithm>
#include <array>

#include "app/Quoted.h"
#include "app/sim/SimOptions.h"
#include "engine/NumberText.h"

namespace mergefort::sim {

namespace {

constexpr int kMaxRuns = 1'000'000;
constexpr int kMaxJobs = 1024;
// --minutes and --report are left out because they do not by themselves make the command a study.
constexpr std::array<std::string_view, 5> kStudyFlags = {"--runs", "--jobs", "--policy", "--shard",
                                                         "--compare"};
constexpr const char* kUsage =
    "usage: sim --runs N [--jobs J] [--minutes M] [--policy active|casual|idle] "
    "[--report FILE.json] [--shard K/N] [--compare DIR_A DIR_B]";

Result<int> WholeNumber(const std::string& flag, const std::string& value, int most) {
  std::optional<int> n = engine::ParseNumber<int>(value);
  if (!n || *n < 1 || *n > most)
    return Failure{flag + ": " + Quoted(value) + " is not a whole number from 1 to " +
                   std::to_string(most)};
  return *n;
}

Result<Shard> ParseShard(const std::string& value) {
  const size_t slash = value.find('/');
  const std::string bad = "--shard: " + Quoted(value) + " is not K/N with 1 <= K <= N";
  if (slash == std::string::npos)
    return Failure{bad};
  std::optional<int> k = engine::ParseNumber<int>(std::string_view(value).substr(0, slash));
  std::optional<int> n = engine::ParseNumber<int>(std::string_view(value).substr(slash + 1));
  // N shares the bound on runs, and K is bounded through N: 3/8 passes, while 0/8 and 9/8 fail.
  if (!k || !n || *k < 1 || *n < 1 || *k > *n || *n > kMaxRuns)
    return Failure{bad};
  return Shard{*k, *n};
}

// Expects a flag that ParseStudyArgs has already checked: the final branch takes any other flag
// for --shard. A flag given twice overwrites the earlier value, so the last one counts.
Status Apply(StudyOptions& o, const std::string& flag, const std::string& value) {
  if (flag == "--runs" || flag == "--jobs") {
    Result<int> n = WholeNumber(flag, value, flag == "--runs" ? kMaxRuns : kMaxJobs);
    if (!n.ok())
      return Failure{n.error()};
    (flag == "--runs" ? o.runs : o.jobs) = n.value();
  } else if (flag == "--minutes") {
    Result<double> minutes = ParseMinutes(value);
    if (!minutes.ok())
      return Failure{minutes.error()};
    o.minutes = minutes.value();
  } else if (flag == "--policy") {
    o.policy = value;
  } else if (flag == "--report") {
    if (value.empty())
      return Failure{"--report needs a file name"};
    o.reportPath = value;
  } else {
    Result<Shard> shard = ParseShard(value);
    if (!shard.ok())
      return Failure{shard.error()};
    o.shard = shard.value();
    // Kept apart from the slice itself so that --shard 1/1, the whole study as one slice, still
    // counts as given.
    o.sharded = true;
  }
  return Done{};
}

}  // namespace

bool IsStudyArgs(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& word) {
    return std::find(kStudyFlags.begin(), kStudyFlags.end(), word) != kStudyFlags.end();
  });
}

bool IsMergeArgs(const std::vector<std::string>& args) {
  return !args.empty() && args.front() == "merge";
}

Result<StudyOptions> ParseStudyArgs(const std::vector<std::string>& args, int cores) {
  StudyOptions o;
  // A core count of 0 still gives one job, and --jobs replaces this default.
  o.jobs = std::clamp(cores, 1, kMaxJobs);
  constexpr std::array<std::string_view, 8> kFlags = {
      "--runs", "--jobs", "--minutes", "--policy", "--report", "--shard", "--compare", "--chart"};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (std::find(kFlags.begin(), kFlags.end(), flag) == kFlags.end())
      return Failure{"unknown word " + Quoted(flag) + " (" + kUsage + ")"};
    if (flag == "--chart")
      return Failure{"--chart is for a single run; a study draws its charts beside its --report"};
    const size_t values = flag == "--compare" ? 2 : 1;
    // With i = 0 and two words in all, "--compare A" fails here because 0 + 2 reaches the size.
    // Passing this test keeps the reads of the following one or two words in range.
    if (i + values >= args.size())
      return Failure{flag + (values == 2 ? " needs two data folders" : " needs a value")};
    if (flag == "--compare") {
      o.compare = {args[i + 1], args[i + 2]};
      i += 2;
      continue;
    }
    if (Status s = Apply(o, flag, args[++i]); !s.ok())
      return Failure{s.error()};
  }
  // Checked after the loop because the flags may come in any order.
  if (o.sharded && o.reportPath.empty())
    return Failure{"--shard needs --report: a shard's report is what `sim merge` combines"};
  if (o.sharded && !o.compare.empty())
    return Failure{"--compare plays both table sets on this machine; it takes no --shard"};
  return o;
}

Result<MergeOptions> ParseMergeArgs(const std::vector<std::string>& args) {
  MergeOptions o;
  // Word 0 is the "merge" that IsMergeArgs looks for.
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--report") {
      if (i + 1 == args.size() || args[i + 1].empty())
        return Failure{"--report needs a file name"};
      o.reportPath = args[++i];
    } else if (args[i].starts_with("--")) {
      return Failure{"unknown word " + Quoted(args[i]) +
                     " (usage: sim merge SHARD.json... --report FILE.json)"};
    } else {
      o.shardPaths.push_back(args[i]);
    }
  }
  if (o.shardPaths.empty() || o.reportPath.empty())
    return Failure{"usage: sim merge SHARD.json... --report FILE.json"};
  return o;
}

}  // namespace mergefort::sim
