/*
 * Feeds word lists to ParseSimArgs and checks either the options it returns or the message it
 * fails with. Both tests run a table of cases, so a new option or refusal is one more row.
 */
#include "app/sim/SimOptions.h"

#include <gtest/gtest.h>

namespace mergefort::sim {
namespace {

TEST(SimOptions, DefaultsAndTheChartBesideTheReport) {
  struct Case {
    std::vector<std::string> args;
    double minutes;
    std::string report;
    std::string chart;
  };
  // The chart path comes from the report's, with its extension replaced or added: out/r.json gives
  // out/r.png, report gives report.png. A --chart word wins even when it stands before --report,
  // and without a report no chart path is made.
  const Case cases[] = {
      {{}, 10, "", ""},
      {{"--minutes", "60"}, 60, "", ""},
      {{"--minutes", "0.5", "--report", "out/r.json"}, 0.5, "out/r.json", "out/r.png"},
      {{"--report", "report"}, 10, "report", "report.png"},
      {{"--chart", "c.png", "--report", "r.json"}, 10, "r.json", "c.png"},
      {{"--dump", "end.json"}, 10, "", ""},
  };
  for (const Case& c : cases) {
    Result<SimOptions> options = ParseSimArgs(c.args);
    ASSERT_TRUE(options.ok()) << options.error();
    EXPECT_EQ(options.value().minutes, c.minutes);
    EXPECT_EQ(options.value().reportPath, c.report);
    EXPECT_EQ(options.value().chartPath, c.chart);
  }
}

TEST(SimOptions, BadWordsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  const Case cases[] = {
      {{"--minutes"}, "--minutes needs a value"},
      {{"--minutes", "ten"}, "\"ten\""},
      {{"--minutes", "0"}, "\"0\""},
      {{"--minutes", "-5"}, "\"-5\""},
      {{"--minutes", "1e9"}, "\"1e9\""},
      {{"--report", ""}, "--report needs a file name"},
      {{"--fast"}, "\"--fast\""},
  };
  for (const Case& c : cases) {
    Result<SimOptions> options = ParseSimArgs(c.args);
    ASSERT_FALSE(options.ok()) << c.named;
    EXPECT_NE(options.error().find(c.named), std::string::npos) << options.error();
  }
}

}  // namespace
}  // namespace mergefort::sim
