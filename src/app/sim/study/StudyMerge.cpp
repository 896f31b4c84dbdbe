/*
 * Writes the records of one shard as JSON and joins such files into the records of the whole
 * study. MergeShardReports reads the files, checks that the shards belong together and are
 * complete, sorts their records by seed and then checks the seeds themselves. Both checks are
 * needed: a full set of shard numbers does not prove that the files hold the right runs. Messages
 * name the file, shard or seed at fault.
 */
#include "app/sim/study/StudyMerge.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace mergefort::sim {

namespace {

// One shard report as read, with its path kept for the messages of the later checks.
struct ShardFile {
  std::string path;
  Shard shard;
  StudyIdentity identity;
  std::vector<RunRecord> records;
};

Result<ShardFile> ReadShard(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return Failure{"cannot read the shard report " + path};
  // Parsing without exceptions yields a discarded value for broken text. That is not an object, so
  // the next test reports it.
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  const auto fail = [&](const std::string& why) { return Failure{path + ": " + why}; };
  if (!json.is_object())
    return fail("not a JSON object");
  // A missing key falls back to null here and below, so it fails the same type test as a value of
  // the wrong kind.
  const nlohmann::json shard = json.value("shard", nlohmann::json());
  // Both types are tested before the values are taken as int, because the library throws on a
  // value that is not a number.
  if (!shard.is_object() || !shard.value("index", nlohmann::json()).is_number_integer() ||
      !shard.value("count", nlohmann::json()).is_number_integer())
    return fail("not a shard report (no \"shard\" with an index and a count)");
  ShardFile file{path, {shard["index"].get<int>(), shard["count"].get<int>()}};
  Result<StudyIdentity> identity = StudyIdentityFromJson(json.value("study", nlohmann::json()));
  if (!identity.ok())
    return fail(identity.error());
  file.identity = identity.value();
  const nlohmann::json records = json.value("records", nlohmann::json());
  if (!records.is_array())
    return fail("\"records\" is not a list");
  for (const nlohmann::json& r : records) {
    Result<RunRecord> record = RecordFromJson(r);
    if (!record.ok())
      return fail(record.error());
    file.records.push_back(std::move(record.value()));
  }
  return file;
}

// Each shard 1 … N once, all of one study.
Status CheckShards(const std::vector<ShardFile>& files) {
  // The first file is the standard for the others, so the list must not be empty;
  // MergeShardReports makes sure of that.
  const ShardFile& first = files.front();
  std::map<int, std::string> seen;
  for (const ShardFile& f : files) {
    if (!(f.identity == first.identity))
      return Failure{f.path + " is a shard of another study than " + first.path +
                     " (its policy, runs, seeds, minutes, clock, data or version differ)"};
    // With the index held to 1 … N here and repeats refused below, a gap is the one thing left for
    // the last loop to find.
    if (f.shard.count != first.shard.count || f.shard.index < 1 || f.shard.index > f.shard.count)
      return Failure{f.path + " is shard " + std::to_string(f.shard.index) + "/" +
                     std::to_string(f.shard.count) + ", " + first.path + " one of " +
                     std::to_string(first.shard.count)};
    // A failed insert leaves the old entry in place, so `at` still gives the path of the file that
    // came first.
    if (auto [at, fresh] = seen.emplace(f.shard.index, f.path); !fresh)
      return Failure{"shard " + std::to_string(f.shard.index) + " is given twice: " + at->second +
                     " and " + f.path};
  }
  // With shards 1 and 3 of 3 given, this reports "shard 2/3 is missing".
  for (int k = 1; k <= first.shard.count; ++k)
    if (!seen.contains(k))
      return Failure{"shard " + std::to_string(k) + "/" + std::to_string(first.shard.count) +
                     " is missing"};
  return Done{};
}

// The sorted records hold the seeds firstSeed … firstSeed + runs − 1, each once.
Status CheckSeeds(const MergedStudy& merged) {
  const uint64_t first = merged.identity.firstSeed;
  // One past the last seed: first seed 5 and 3 runs give 8, for the seeds 5, 6 and 7.
  const uint64_t end = first + static_cast<uint64_t>(merged.identity.runs);
  const auto seed = [](uint64_t s) { return "seed " + std::to_string(s); };
  uint64_t next = first;  // the seed the next record should have
  for (const RunRecord& r : merged.records) {
    // The order of the tests relies on the sorting. For seeds from 5 on, 5, 5 fails as a repeat,
    // since 6 was due; 5, 7 fails because seed 6 is absent.
    if (r.seed < first || r.seed >= end)
      return Failure{seed(r.seed) + " is not a seed of the study"};
    if (r.seed < next)
      return Failure{seed(r.seed) + " is in more than one shard"};
    if (r.seed > next)
      return Failure{"no shard holds " + seed(next)};
    ++next;
  }
  // Catches records that end too early, which the loop cannot see, including a study without any
  // records.
  if (next != end)
    return Failure{"no shard holds " + seed(next)};
  return Done{};
}

}  // namespace

// The form ReadShard takes back: its three keys have to match the ones read there.
nlohmann::json ShardReportJson(const StudyIdentity& identity, Shard shard,
                               const std::vector<RunRecord>& records) {
  nlohmann::json list = nlohmann::json::array();
  for (const RunRecord& r : records)
    list.push_back(RecordJson(r));
  return {{"shard", {{"index", shard.index}, {"count", shard.count}}},
          {"study", StudyIdentityJson(identity)},
          {"records", std::move(list)}};
}

Result<MergedStudy> MergeShardReports(const std::vector<std::string>& paths) {
  std::vector<ShardFile> files;
  for (const std::string& path : paths) {
    Result<ShardFile> file = ReadShard(path);
    if (!file.ok())
      return Failure{file.error()};
    files.push_back(std::move(file.value()));
  }
  // Must come before the checks, which use the first file without asking whether there is one.
  if (files.empty())
    return Failure{"no shard reports to merge"};
  if (Status s = CheckShards(files); !s.ok())
    return Failure{s.error()};
  MergedStudy merged{files.front().identity, {}};
  for (ShardFile& f : files)
    for (RunRecord& r : f.records)
      merged.records.push_back(std::move(r));
  // The paths may be given in any order. Sorting brings the records into seed order, which
  // CheckSeeds depends on, and puts repeated seeds side by side.
  std::sort(merged.records.begin(), merged.records.end(),
            [](const RunRecord& a, const RunRecord& b) { return a.seed < b.seed; });
  if (Status s = CheckSeeds(merged); !s.ok())
    return Failure{s.error()};
  return merged;
}

}  // namespace mergefort::sim
