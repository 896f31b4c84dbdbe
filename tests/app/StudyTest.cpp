// Balance studies end to end, through `mergefort sim`: the same report whatever the workers or
// the shards, the files beside it, the merge's checks and the A/B comparison.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/sim/SimCommand.h"
#include "app/sim/study/DataFingerprint.h"
#include "app/sim/study/StudyMerge.h"
#include "app/sim/study/StudyReport.h"
#include "support/FixtureTables.h"
#include "support/PngReader.h"
#include "support/TempDir.h"

namespace mergefort::sim {
namespace {

using mergefort::testing::TempDir;

// What one call of the command leaves behind: its exit code and the text of its two streams, kept
// apart so that a test can search `out` and print `err` when the code is wrong.
struct SimCall {
  int code = 0;
  std::string out, err;
};

// Runs the command inside the test process with string streams in place of the terminal. The 11 is
// the first seed, so a study of three runs plays seeds 11, 12 and 13, which the report test reads
// back. An empty `saveDir` stands for no save folder; a study given one is refused.
SimCall Sim(std::vector<std::string> args, std::string saveDir = "") {
  std::ostringstream out, err;
  const LaunchOptions launch{mergefort::testing::FixtureGameData(), std::move(saveDir), 11,
                             std::nullopt};
  const int code = RunSim(args, launch, 0, {out, err, false, 4});
  return {code, out.str(), err.str()};
}

// Counts the places where `part` starts. The search moves on by one character after each hit, so
// overlapping hits count too: "aa" is found twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

// Reads in binary mode so that no line ending is translated and two files compare byte for byte. A
// file that cannot be opened gives an empty string, which then fails the caller's check on the
// content.
std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every file of a report folder, by name.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& dir) {
  // A sorted map, because a directory iterator promises no order; two folders are equal when their
  // names and bytes are.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    files[entry.path().filename().string()] = Bytes(entry.path());
  return files;
}

// Plays the same five runs with one worker, with three workers and as three shards, then compares
// the report folders byte for byte. A report that held its own path, the time of day or the number
// of workers would fail here.
TEST(Study, TheReportIsTheSameWhateverTheJobsAndTheMergeOfShardsIsTheSingleRun) {
  const TempDir dir;
  // Each way of playing gets its own folder and the same file name in it, so the folders can be
  // compared whole. The shard reports stay in a fourth folder, where they do not count as files of
  // the merged report.
  for (const char* sub : {"one", "three", "merged", "shards"})
    std::filesystem::create_directory(dir / sub);
  const std::vector<std::string> study = {"--runs", "5", "--minutes", "2"};
  // Adds the options of one call to the shared study options, so that the calls differ only in
  // workers, shard and output path.
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = study;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  const SimCall one = Sim(with({"--jobs", "1", "--report", dir / "one/r.json"}));
  ASSERT_EQ(one.code, 0) << one.err;
  const SimCall three = Sim(with({"--jobs", "3", "--report", dir / "three/r.json"}));
  ASSERT_EQ(three.code, 0) << three.err;
  std::vector<std::string> merge = {"merge"};
  // Five runs do not divide evenly by three, so shards of unequal size are covered as well. The
  // first character names the file: "2/3" is written to shards/2.json.
  for (const char* shard : {"2/3", "3/3", "1/3"}) {  // in any order
    const std::string path = dir / ("shards/" + std::string(1, shard[0]) + ".json");
    const SimCall played = Sim(with({"--jobs", "2", "--shard", shard, "--report", path}));
    ASSERT_EQ(played.code, 0) << played.err;
    merge.push_back(path);
  }
  // The merge gets only the shard paths and the output path. The number of runs and minutes is not
  // repeated, so it has to come from the shard reports.
  merge.insert(merge.end(), {"--report", dir / "merged/r.json"});
  const SimCall merged = Sim(merge);
  ASSERT_EQ(merged.code, 0) << merged.err;

  const auto files = FilesIn(dir / "one");
  // The count also keeps the two comparisons below from passing on folders that are all empty.
  EXPECT_EQ(files.size(), 11u);  // the report, two tables, seven charts and the summary
  EXPECT_EQ(files, FilesIn(dir / "three"));
  EXPECT_EQ(files, FilesIn(dir / "merged"));
  // Cuts the milestone table out of the terminal text, from the first "milestone" up to "report:",
  // since the text around it may differ between a played study and a merge. The word must be
  // there: `substr` throws when `from` is npos.
  auto table = [](const std::string& out) {
    const size_t from = out.find("milestone");
    return out.substr(from, out.find("report:") - from);
  };
  EXPECT_EQ(table(one.out), table(merged.out));
}

TEST(Study, TheReportHoldsEveryMinuteMilestoneAndRunBesideItsTablesAndCharts) {
  const TempDir dir;
  // The report's folder is made for it.
  const SimCall call =
      Sim({"--runs", "3", "--jobs", "3", "--minutes", "2", "--report", dir / "new/study.json"});
  ASSERT_EQ(call.code, 0) << call.err;
  EXPECT_NE(call.out.find("3/3 runs"), std::string::npos) << call.out;
  EXPECT_NE(call.out.find("firstMerge"), std::string::npos) << call.out;

  std::ifstream in(dir / "new/study.json");
  const nlohmann::json report = nlohmann::json::parse(in);
  const nlohmann::json& identity = report["study"];
  EXPECT_EQ(identity["policy"], "active");
  EXPECT_EQ(identity["runs"], 3);
  EXPECT_EQ(identity["firstSeed"], 11);
  EXPECT_EQ(identity["clock"], "2026-03-07T12:00:00.000Z");  // a study's own, fixed clock
  EXPECT_TRUE(identity["data"].get<std::string>().starts_with("fnv1a64:"));
  // One entry for each minute played. This has to stop the test on failure, because the loop below
  // reads entry 1, the last minute.
  ASSERT_EQ(report["minutes"].size(), 2u);
  for (const char* metric :
       {"gold", "goldPerSecond", "playerLevel", "highestCannon", "stage", "diamonds", "crystals"}) {
    const nlohmann::json& p = report["minutes"][1][metric];
    // Only the order of the percentiles is checked, which holds whatever the fixture tables make
    // the figures.
    EXPECT_LE(p["p10"], p["p50"]) << metric;
    EXPECT_LE(p["p50"], p["p90"]) << metric;
  }
  // The JSON object is walked in the order of its keys as text, so the expected list is sorted
  // that way: "cannon10" comes before "cannon5" because '1' sorts before '5'.
  std::vector<std::string> keys;
  for (const auto& [key, value] : report["milestones"].items()) {
    keys.push_back(key);
    EXPECT_TRUE(value.contains("p10") && value.contains("p50") && value.contains("p90") &&
                value.contains("reached"))
        << key;
  }
  EXPECT_EQ(keys,
            (std::vector<std::string>{"cannon10", "cannon15", "cannon5", "cannon7", "firstBossWon",
                                      "firstEvolution", "firstMerge", "stage100", "stage50"}));
  EXPECT_EQ(report["milestones"]["firstMerge"]["reached"], 1.0);
  EXPECT_TRUE(report["walls"]["longest"].contains("p50"));
  ASSERT_EQ(report["runs"].size(), 3u);
  // Runs are listed by seed and not by which worker finished first: the third entry is 11 + 2 =
  // 13.
  EXPECT_EQ(report["runs"][2]["seed"], 13);

  const std::string csv = Bytes(dir / "new/study.csv");
  EXPECT_TRUE(csv.starts_with("minute,gold_p10,gold_p50,gold_p90,goldPerSecond_p10,")) << csv;
  // The header and one line for each of the two minutes, each ended by a newline.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
  EXPECT_TRUE(Bytes(dir / "new/study.milestones.csv").starts_with("milestone,p10_seconds,"));
  // Each behaviour the game has no view for yet is named once, in the report and on the terminal.
  for (const nlohmann::json& skipped : report["skipped"]) {
    const std::string line = "skipped " + skipped["behaviour"].get<std::string>() +
                             ": the game has no " + skipped["view"].get<std::string>() + " yet\n";
    EXPECT_EQ(Count(call.out, line), 1u) << line;
    EXPECT_NE(skipped["behaviour"], "shop");  // the game has its shop
  }
  const Image chart = mergefort::testing::ReadPngFile(dir / "new/study.stage.png");
  EXPECT_EQ(chart.width, 960);
  const Image summary = mergefort::testing::ReadPngFile(dir / "new/study.summary.png");
  EXPECT_GT(summary.height, summary.width);
}

TEST(Study, BadStudiesFailBeforePlaying) {
  const TempDir dir;
  // `named` is a part of the message expected on the error stream. In the cases below, code 2 goes
  // with options that are wrong in themselves and code 1 with files or folders that cannot be
  // used.
  struct Case {
    std::vector<std::string> args;
    std::string saveDir;
    int code;
    std::string named;
  };
  // The fourth case has two faults, an absent shard and an impossible report folder. It expects
  // the message about the folder, so the folder is checked before the shards are read.
  const Case cases[] = {
      {{"--runs", "2", "--policy", "lazy"}, "", 2, "--policy: \"lazy\""},
      {{"--runs", "2"}, dir.str(), 2, "--save-dir is for a single run"},
      {{"--runs", "1", "--minutes", "0.1", "--report", dir / "file/r.json"},
       "",
       1,
       "--report: cannot make the folder " + dir / "file"},
      {{"merge", dir / "absent.json", "--report", dir / "file/r.json"},
       "",
       1,
       "merge: --report: cannot make the folder"},
      {{"--runs", "1", "--compare", dir / "none", dir / "none"}, "", 1, "cannot read"},
      {{"merge", dir / "absent.json", "--report", dir / "r.json"},
       "",
       1,
       "cannot read the shard report"},
  };
  // A plain file where a folder is needed makes creating the folder fail for every user, which
  // missing permissions would not do for root. It must exist before the loop runs the cases.
  std::ofstream(dir / "file") << "a file where the report's folder would be\n";
  for (const Case& c : cases) {
    const SimCall call = Sim(c.args, c.saveDir);
    EXPECT_EQ(call.code, c.code) << call.err;
    EXPECT_NE(call.err.find(c.named), std::string::npos) << call.err;
    // A refused study must not have reported a run as played.
    EXPECT_EQ(call.out.find("played"), std::string::npos) << call.out;
  }
}

TEST(Study, TheMergeTakesOnlyEveryShardOfOneStudyOnce) {
  const TempDir dir;
  // Four runs from seed 1, so the study owns seeds 1 to 4; shard 1 holds 1 and 2, shard 2 holds 3
  // and 4.
  const StudyIdentity identity{"active", 4, 1, 10, 1772884800000, "fnv1a64:0123456789abcdef",
                               "0.1.0"};
  auto record = [](uint64_t seed) {
    RunRecord r;
    r.seed = seed;
    r.minutes = {{100, 2, 1, 2, 3, 0, 0}};
    return r;
  };
  // Returns the path so that a case can write its file and list it in one expression. The
  // temporary stream closes at the end of the statement, so the file is complete before the merge
  // reads it.
  auto write = [&](const std::string& name, const nlohmann::json& json) {
    std::ofstream(dir / name) << json.dump();
    return dir / name;
  };
  const std::string one =
      write("1.json", ShardReportJson(identity, {1, 2}, {record(1), record(2)}));
  const std::string two =
      write("2.json", ShardReportJson(identity, {2, 2}, {record(3), record(4)}));
  // Differs from `identity` in the minutes alone, which must be enough to make it another study.
  StudyIdentity other = identity;
  other.minutes = 20;
  struct Case {
    std::vector<std::string> paths;
    std::string named;
  };
  // Each case starts from the good first shard and breaks one rule. The last file holds a quoted
  // string, which is valid JSON but not an object, so it tests the check on the type and not the
  // parser.
  const Case cases[] = {
      {{one}, "shard 2/2 is missing"},
      {{one, two, one}, "shard 1 is given twice"},
      {{one, write("o.json", ShardReportJson(other, {2, 2}, {record(3), record(4)}))},
       "a shard of another study"},
      {{one, write("c.json", ShardReportJson(identity, {2, 3}, {record(3), record(4)}))},
       "one of 2"},
      {{one, write("gap.json", ShardReportJson(identity, {2, 2}, {record(4)}))},
       "no shard holds seed 3"},
      {{one,
        write("dup.json", ShardReportJson(identity, {2, 2}, {record(2), record(3), record(4)}))},
       "seed 2 is in more than one shard"},
      {{one,
        write("far.json", ShardReportJson(identity, {2, 2}, {record(3), record(4), record(9)}))},
       "seed 9 is not a seed of the study"},
      {{one, write("report.json", {{"study", StudyIdentityJson(identity)}})}, "not a shard report"},
      {{one, write("text.json", "not json")}, "not a JSON object"},
  };
  for (const Case& c : cases) {
    Result<MergedStudy> merged = MergeShardReports(c.paths);
    ASSERT_FALSE(merged.ok()) << c.named;
    EXPECT_NE(merged.error().find(c.named), std::string::npos) << merged.error();
  }
  // The shards are given in reverse, and the record of seed 1 must still come first.
  Result<MergedStudy> merged = MergeShardReports({two, one});
  ASSERT_TRUE(merged.ok()) << merged.error();
  EXPECT_EQ(merged.value().identity, identity);
  ASSERT_EQ(merged.value().records.size(), 4u);
  EXPECT_EQ(merged.value().records[0].seed, 1u);
}

TEST(Study, TheDataFingerprintNamesTheFolderByWhatItHolds) {
  const TempDir a, b;
  // Two folders with equal content at different paths must get the same fingerprint, so the path
  // itself cannot be part of it.
  for (const TempDir* dir : {&a, &b}) {
    std::filesystem::create_directories(dir->path() / "Pack/ExcelData");
    std::ofstream(dir->path() / "Pack/ExcelData/Stage_Item") << "rows";
    std::ofstream(dir->path() / "sprites.json") << "{}";
  }
  const Result<std::string> first = DataFingerprint(a.str());
  ASSERT_TRUE(first.ok()) << first.error();
  // A 64-bit hash takes 16 hexadecimal digits after the prefix.
  EXPECT_EQ(first.value().size(), std::string("fnv1a64:").size() + 16);
  EXPECT_EQ(first.value(), DataFingerprint(b.str()).value());
  // The new content is as long as the old, so a fingerprint made from names and sizes alone would
  // miss the change.
  std::ofstream(b.path() / "Pack/ExcelData/Stage_Item") << "rowz";
  EXPECT_NE(first.value(), DataFingerprint(b.str()).value());
  std::filesystem::rename(a.path() / "sprites.json", a.path() / "sprites2.json");
  EXPECT_NE(first.value(), DataFingerprint(a.str()).value());  // the names count too
  EXPECT_FALSE(DataFingerprint((a.path() / "none").string()).ok());
}

// Both sides play the same tables with the same seeds, so each pair of runs is identical and every
// shift that can be measured is zero.
TEST(Study, AnAbComparisonOfTheSameTablesShiftsNothing) {
  const TempDir dir;
  const SimCall call = Sim({"--runs", "2", "--jobs", "2", "--minutes", "1", "--compare",
                            mergefort::testing::FixtureGameData(),
                            mergefort::testing::FixtureGameData(), "--report", dir / "ab.json"});
  ASSERT_EQ(call.code, 0) << call.err;
  EXPECT_NE(call.out.find("shift p50"), std::string::npos) << call.out;
  std::ifstream in(dir / "ab.json");
  const nlohmann::json ab = nlohmann::json::parse(in);
  EXPECT_EQ(ab["a"]["minutes"], ab["b"]["minutes"]);
  const nlohmann::json& firstMerge = ab["shift"]["firstMerge"];
  // One pair for each of the two seeds, as both sides reached the milestone.
  EXPECT_EQ(firstMerge["pairs"], 2);
  EXPECT_EQ(firstMerge["p10"], 0.0);
  EXPECT_EQ(firstMerge["p90"], 0.0);
  // No pair reaches stage 100 within one minute. The shift is then null and not 0, which would
  // read as a measured lack of change.
  EXPECT_EQ(ab["shift"]["stage100"]["pairs"], 0);
  EXPECT_TRUE(ab["shift"]["stage100"]["p50"].is_null());
  EXPECT_EQ(ab["shift"]["longestWall"]["p50"], 0.0);
  EXPECT_TRUE(Bytes(dir / "ab.csv").starts_with("milestone,a_p50,b_p50,shift_p10,"));
  EXPECT_EQ(mergefort::testing::ReadPngFile(dir / "ab.gold.png").width, 960);
}

}  // namespace
}  // namespace mergefort::sim
