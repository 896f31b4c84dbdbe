/*
 * Plays one shard of a study in workers and gathers the records. A worker sends text lines: a bare
 * letter for each minute played, then a letter followed by the record as JSON. The receiving side
 * turns these into progress calls and parsed records, and hands the records back in seed order
 * once the workers are done.
 */
#include "app/sim/study/Study.h"

#include <algorithm>

#include "app/Version.h"
#include "app/sim/study/DataFingerprint.h"
#include "app/sim/study/StudyProgress.h"
#include "app/sim/study/StudyRun.h"
#include "app/sim/study/Workers.h"

namespace mergefort::sim {

namespace {

// A worker's lines: a minute played, or a finished run's record.
constexpr char kMinuteLine = 'm';
constexpr char kRecordLine = 'r';

}  // namespace

RunRange ShardRuns(int runs, Shard shard) {
  const auto at = [&](int k) {
    // Ten runs in three shards have their edges at 0, 3, 6 and 10, so the shards get 3, 3 and 4
    // runs. Neighbours share an edge, which rules out gaps and overlaps. The product is taken in
    // 64 bits so that it cannot overflow an int.
    return static_cast<int>(static_cast<int64_t>(runs) * k / std::max(shard.count, 1));
  };
  return {at(shard.index - 1), at(shard.index)};
}

Result<StudyIdentity> IdentityOf(const StudyPlan& plan) {
  Result<std::string> data = DataFingerprint(plan.dataDir);
  if (!data.ok())
    return Failure{data.error()};
  return StudyIdentity{plan.policy.name, plan.runs,    plan.firstSeed, plan.minutes,
                       plan.clockMs,     data.value(), Version()};
}

Result<std::vector<RunRecord>> PlayStudy(const StudyPlan& plan, StudyProgress* progress) {
  const RunRange range = ShardRuns(plan.runs, plan.shard);
  const Work work = [&](size_t index, const Emit& emit) -> Status {
    // The seed depends on the run's place in the whole study, not in its shard: with first seed
    // 100, the second of those three shards plays 103 to 105.
    SimSetup setup{plan.dataDir, "", plan.firstSeed + static_cast<uint64_t>(range.first) + index,
                   plan.clockMs};
    Result<RunRecord> record =
        PlayStudyRun(setup, plan.policy, plan.minutes, [&] { emit(std::string(1, kMinuteLine)); });
    if (!record.ok())
      return Failure{"seed " + std::to_string(setup.seed) + ": " + record.error()};
    emit(kRecordLine + RecordJson(record.value()).dump());
    return Done{};
  };
  std::vector<RunRecord> records;
  std::string unreadable;
  const Emit receive = [&](const std::string& line) {
    if (line.size() == 1 && line.front() == kMinuteLine) {
      if (progress != nullptr)
        progress->Minute();
      return;
    }
    // Parsing with exceptions off turns bad text into a discarded value, which RecordFromJson
    // refuses.
    const nlohmann::json json = nlohmann::json::parse(line.substr(1), nullptr, false);
    Result<RunRecord> record = RecordFromJson(json);
    if (!record.ok()) {
      // The error is only noted here and turned into a failure after the workers finish; a later
      // one replaces it.
      unreadable = record.error();
      return;
    }
    records.push_back(std::move(record.value()));
    if (progress != nullptr)
      progress->RunDone();
  };
  const size_t count = static_cast<size_t>(range.end - range.first);
  if (Status done = RunInWorkers(count, plan.jobs, work, receive); !done.ok())
    return Failure{done.error()};
  if (!unreadable.empty())
    return Failure{"a worker sent a record that does not read back: " + unreadable};
  // Sorting makes the result independent of the order in which records arrive.
  std::sort(records.begin(), records.end(),
            [](const RunRecord& a, const RunRecord& b) { return a.seed < b.seed; });
  return records;
}

}  // namespace mergefort::sim
