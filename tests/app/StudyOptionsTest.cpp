/*
 * Tests how a study's command line becomes options, how its runs are split among shards and how
 * its progress is shown. IsStudyArgs and IsMergeArgs tell which kind of command the words make,
 * and ParseStudyArgs or ParseMergeArgs then gives options or an error that quotes the bad word.
 * ShardRuns turns a shard K/N into a range of runs. StudyProgress is told of minutes and finished
 * runs and writes to a string stream here, so its output can be compared as text.
 */
#include "app/sim/study/StudyOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/sim/study/StudyProgress.h"

namespace mergefort::sim {
namespace {

TEST(StudyOptions, AnyStudyWordMakesAStudy) {
  EXPECT_FALSE(IsStudyArgs({"--minutes", "60", "--report", "r.json"}));
  // The word is found behind other options, and its value "x" is not judged yet; that is left to
  // the parser.
  for (const char* word : {"--runs", "--jobs", "--policy", "--shard", "--compare"})
    EXPECT_TRUE(IsStudyArgs({"--minutes", "5", word, "x"})) << word;
  EXPECT_TRUE(IsMergeArgs({"merge", "a.json"}));
  // "merge" counts only as the first word; elsewhere it may be the value of an option.
  EXPECT_FALSE(IsMergeArgs({"--runs", "merge"}));
}

TEST(StudyOptions, ReadsEveryWord) {
  // The last argument is the job count used when --jobs is not given, so 6 wins over 15 here and
  // 15 shows up in the defaults below.
  Result<StudyOptions> o =
      ParseStudyArgs({"--runs", "1000", "--jobs", "6", "--minutes", "120", "--policy", "idle",
                      "--report", "out/r.json", "--shard", "3/8"},
                     15);
  ASSERT_TRUE(o.ok()) << o.error();
  EXPECT_EQ(o.value().runs, 1000);
  EXPECT_EQ(o.value().jobs, 6);
  EXPECT_EQ(o.value().minutes, 120);
  EXPECT_EQ(o.value().policy, "idle");
  EXPECT_EQ(o.value().reportPath, "out/r.json");
  EXPECT_EQ(o.value().shard, (Shard{3, 8}));
  EXPECT_TRUE(o.value().sharded);

  Result<StudyOptions> defaults = ParseStudyArgs({"--compare", "a", "b"}, 15);
  ASSERT_TRUE(defaults.ok()) << defaults.error();
  EXPECT_EQ(defaults.value().runs, 1);
  EXPECT_EQ(defaults.value().jobs, 15);  // the machine's cores
  EXPECT_EQ(defaults.value().policy, "active");
  EXPECT_EQ(defaults.value().compare, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(defaults.value().sharded);
}

TEST(StudyOptions, BadWordsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  // Some rows hold a bad value, others good words that do not go together. K counts from 1 up to
  // N, so 0/4 and 5/4 are both refused. The rows with 5/4 and "two" also give --report, so that
  // the missing report cannot be what fails them.
  const Case cases[] = {
      {{"--runs", "0"}, "--runs: \"0\" is not a whole number from 1 to 1000000"},
      {{"--runs", "ten"}, "--runs: \"ten\""},
      {{"--jobs", "2000"}, "--jobs: \"2000\""},
      {{"--runs"}, "--runs needs a value"},
      {{"--minutes", "-1", "--runs", "2"}, "--minutes: \"-1\""},
      {{"--shard", "0/4"}, "--shard: \"0/4\" is not K/N"},
      {{"--shard", "5/4", "--report", "r.json"}, "\"5/4\""},
      {{"--shard", "two", "--report", "r.json"}, "\"two\""},
      {{"--shard", "1/4"}, "--shard needs --report"},
      {{"--shard", "1/2", "--report", "r", "--compare", "a", "b"}, "takes no --shard"},
      {{"--compare", "a"}, "--compare needs two data folders"},
      {{"--runs", "2", "--fast"}, "unknown word \"--fast\""},
      {{"--runs", "2", "--chart", "c.png"}, "--chart is for a single run"},
  };
  for (const Case& c : cases) {
    Result<StudyOptions> o = ParseStudyArgs(c.args, 4);
    ASSERT_FALSE(o.ok()) << c.named;
    EXPECT_NE(o.error().find(c.named), std::string::npos) << o.error();
  }
  // The four refusals are: no report, no shard files, --report without a value, and a word that
  // merging does not take.
  for (const std::vector<std::string>& merge : {std::vector<std::string>{"merge", "a.json"},
                                                {"merge", "--report", "r.json"},
                                                {"merge", "a.json", "--report"},
                                                {"merge", "a.json", "--jobs", "2"}}) {
    EXPECT_FALSE(ParseMergeArgs(merge).ok()) << merge.back();
  }
  Result<MergeOptions> merge = ParseMergeArgs({"merge", "a.json", "b.json", "--report", "r.json"});
  ASSERT_TRUE(merge.ok()) << merge.error();
  EXPECT_EQ(merge.value().shardPaths, (std::vector<std::string>{"a.json", "b.json"}));
}

TEST(StudyOptions, ShardsCutTheSeedsIntoConsecutiveSlicesCoveringEachOnce) {
  for (int runs : {1, 7, 10, 1000}) {
    for (int count : {1, 3, 8}) {
      int next = 0;
      for (int k = 1; k <= count; ++k) {
        // K counts from 1, but runs count from 0 and end is one past the last. Each slice must
        // begin where the one before ended, and the last must end at the run count, so there is no
        // gap or overlap. With 10 runs and 3 shards a slice holds at most 4; with 1 run and 8
        // shards slices may be empty.
        const RunRange r = ShardRuns(runs, {k, count});
        EXPECT_EQ(r.first, next) << runs << " runs, shard " << k << "/" << count;
        EXPECT_LE(r.end - r.first, runs / count + 1);
        next = r.end;
      }
      EXPECT_EQ(next, runs);
    }
  }
}

TEST(StudyProgress, PlainLinesAtEachTenthAndABarOnATerminal) {
  std::ostringstream plain;
  // 20 runs of 3 minutes make 60, so a tenth is due every 6 minutes. The first comes with the
  // second run's last minute, before its RunDone, and so counts 1/20 runs.
  StudyProgress progress(plain, false, 20, 3);
  for (int run = 0; run < 20; ++run) {
    for (int m = 0; m < 3; ++m)
      progress.Minute();
    progress.RunDone();
  }
  progress.Finish();
  const std::string text = plain.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11);  // ten tenths and the last word
  EXPECT_NE(text.find("1/20 runs"), std::string::npos) << text;
  EXPECT_NE(text.find("played 20 runs, 60 game minutes"), std::string::npos) << text;
  EXPECT_EQ(text.find('\r'), std::string::npos);

  // Two long runs: the lines come while the first is still playing.
  std::ostringstream few;
  // The total is 200 minutes, so the 50 played pass the marks at 20 and 40. Progress counted in
  // finished runs alone would still show nothing.
  StudyProgress longRuns(few, false, 2, 100);
  for (int m = 0; m < 50; ++m)
    longRuns.Minute();
  const std::string lines = few.str();
  EXPECT_TRUE(lines.starts_with("0/2 runs")) << lines;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;  // at 10 and 20 %

  std::ostringstream terminal;
  const StudyProgress bar(terminal, true, 10, 60);
  // Of 600 minutes, 300 took 10 seconds: 30 a second, 10 seconds left and 15 of 30 places filled.
  // Text takes the elapsed time as an argument, so the result does not depend on the real clock.
  EXPECT_EQ(bar.Text(5, 300, 10),
            "[###############---------------] 5/10 runs  30 game min/s  0:10 left");
  // With no minute played the rate is zero and the time left cannot be worked out, so a question
  // mark stands in its place.
  EXPECT_EQ(bar.Text(0, 0, 1), "[------------------------------] 0/10 runs  0 game min/s  ? left");
}

}  // namespace
}  // namespace mergefort::sim
