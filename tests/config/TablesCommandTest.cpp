/*
 * Runs the table build and dump commands on small CSV files in a temporary directory and checks
 * exit codes, output text and the files left behind. Each test writes sources with Write(), builds
 * them with Build() and, where needed, calls Run() again to dump a result. The exit codes seen
 * here are 0 for success, 1 for a source, type or file that cannot be handled, and 2 for wrong
 * usage. Both output streams belong to the fixture and are cleared by each Run(), so output must
 * be checked before the next call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/tables/TablesCommand.h"
#include "support/TempDir.h"

namespace mergefort {
namespace {

namespace fs = std::filesystem;

// A fresh source and output directory per test.
class TablesCommandTest : public ::testing::Test {
 protected:
  // Only the source directory is made here. The output path does not exist yet, so a first build
  // has to create it.
  TablesCommandTest() { fs::create_directories(src()); }

  fs::path src() const { return root_.path() / "src"; }
  fs::path out() const { return root_.path() / "out" / "Pack" / "ExcelData"; }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed before the next statement can
    // build it. Binary mode keeps line ends as given, and writing a name again replaces the old
    // text.
    std::ofstream(src() / name, std::ios::binary) << text;
  }
  int Run(std::vector<std::string> args) {
    // Without this, text from an earlier call could satisfy a check meant for the latest one, and
    // the exact comparisons of stdout would fail.
    stdout_.str("");
    stderr_.str("");
    return RunTablesCommand(args, stdout_, stderr_);
  }
  int Build() { return Run({"build", src().string(), out().string()}); }

  testing::TempDir root_;
  std::ostringstream stdout_, stderr_;
};

// The second row leaves descControl empty and the first puts quotes in it, so the dump has to show
// both. Texts that look like numbers, such as 1.5s and 2.5, sit in string columns.
const char* const kMergeItems =
    "id,level,name,attack,attackFrequency,attackSpeed,clickRevenue,giftRound,treasureRound,"
    "mergetExp,unlockLevelByGold,unlockLevelByDiamond,videoGetLevel,cellIconName,shopIconName,"
    "grayIconName,modelPrefabName,displayModelName,deleteItemValue,goldSecond,crystalValue,"
    "descControl,shareDiamond\n"
    "1,1,Cannon 1,3,0.8,900,1,1;1,1;2,1,1,1,1,cell_1,shop_1,gray_1,Item_1,Display_1,5,1.5s,0,"
    "\"first, \"\"small\"\"\",0\n"
    "2,2,Cannon 2,7,0.75,920,2,1;2,1;3,2.5,1,2,1,cell_2,shop_2,gray_2,Item_2,Display_2,12,3.2,1,,"
    "5\n";

TEST_F(TablesCommandTest, BuildThenDumpGivesTheSourceBack) {
  Write("MergeItem_Item.csv", kMergeItems);
  Write("WeaponSupplyProbabilityDistribution_Item.csv", "id,itemID,ItemLevel,weight\n1,1,1,60\n");
  ASSERT_EQ(Build(), 0) << stderr_.str();
  ASSERT_TRUE(fs::exists(out() / "MergeItem_Item"));
  ASSERT_TRUE(fs::exists(out() / "WeaponSupplyProbabilityDistribution_Item"));
  // No temporary file may be left next to the finished table.
  EXPECT_FALSE(fs::exists(out() / "MergeItem_Item.tmp"));

  ASSERT_EQ(Run({"dump", (out() / "MergeItem_Item").string(), "--type", "MergeItem_Item"}), 0)
      << stderr_.str();
  // Text columns come back in quotes even when they hold a number, as mergetExp "1" does, while
  // number columns are bare. The fraction 0.8 must print as it was written, without extra float
  // digits.
  EXPECT_EQ(
      stdout_.str(),
      "{\"id\":1,\"level\":1,\"name\":\"Cannon 1\",\"attack\":3,\"attackFrequency\":0.8,"
      "\"attackSpeed\":900,\"clickRevenue\":1,\"giftRound\":\"1;1\",\"treasureRound\":\"1;2\","
      "\"mergetExp\":\"1\",\"unlockLevelByGold\":1,\"unlockLevelByDiamond\":1,"
      "\"videoGetLevel\":1,\"cellIconName\":\"cell_1\",\"shopIconName\":\"shop_1\","
      "\"grayIconName\":\"gray_1\",\"modelPrefabName\":\"Item_1\","
      "\"displayModelName\":\"Display_1\",\"deleteItemValue\":\"5\",\"goldSecond\":\"1.5s\","
      "\"crystalValue\":0,\"descControl\":\"first, \\\"small\\\"\",\"shareDiamond\":0}\n"
      "{\"id\":2,\"level\":2,\"name\":\"Cannon 2\",\"attack\":7,\"attackFrequency\":0.75,"
      "\"attackSpeed\":920,\"clickRevenue\":2,\"giftRound\":\"1;2\",\"treasureRound\":\"1;3\","
      "\"mergetExp\":\"2.5\",\"unlockLevelByGold\":1,\"unlockLevelByDiamond\":2,"
      "\"videoGetLevel\":1,\"cellIconName\":\"cell_2\",\"shopIconName\":\"shop_2\","
      "\"grayIconName\":\"gray_2\",\"modelPrefabName\":\"Item_2\","
      "\"displayModelName\":\"Display_2\",\"deleteItemValue\":\"12\",\"goldSecond\":\"3.2\","
      "\"crystalValue\":1,\"descControl\":\"\",\"shareDiamond\":5}\n"
      "MergeItem_Item: 2 rows read\n");

  // The golden egg table is found by its row type as well as by its data file name.
  const auto golden = (out() / "WeaponSupplyProbabilityDistribution_Item").string();
  EXPECT_EQ(Run({"dump", golden, "--type", "GoldenDragonEggGiftConfig_Item"}), 0);
  // The summary line names the row type, not the data file it was read from.
  EXPECT_EQ(stdout_.str(),
            "{\"id\":1,\"itemID\":1,\"ItemLevel\":1,\"weight\":60}\n"
            "GoldenDragonEggGiftConfig_Item: 1 rows read\n");
}

TEST_F(TablesCommandTest, AnErrorNamesFileLineColumnAndWritesNothingForThatFile) {
  Write("Conf_Item.csv", "key,value,desc\nMaxLevel,40,\n");
  Write("Stage_Item.csv",
        "id,type,cubeBaseLife,lifeRevenue,cubeNumber,rowMiniNum,rowDelayTime,cubeMoveSpeed\n"
        "1,0,9,1,8,1,2.5,3\n"
        "2,0,1O,1,8,1,2.5,3\n");
  // One bad source makes the whole build return 1, although the other table is still written.
  EXPECT_EQ(Build(), 1);
  // The third line of the file is 2,0,1O and so on, with a letter O in place of a zero. The value
  // starts at column 5, after "2,0,".
  EXPECT_NE(stderr_.str().find((src() / "Stage_Item.csv").string() +
                               ":3:5: field \"cubeBaseLife\" (int) cannot hold \"1O\""),
            std::string::npos)
      << stderr_.str();
  EXPECT_FALSE(fs::exists(out() / "Stage_Item"));
  EXPECT_FALSE(fs::exists(out() / "Stage_Item.tmp"));
  EXPECT_TRUE(fs::exists(out() / "Conf_Item"));
}

TEST_F(TablesCommandTest, AFailedBuildLeavesTheLastGoodFileWhole) {
  Write("Conf_Item.csv", "key,value,desc\nMaxLevel,40,\n");
  ASSERT_EQ(Build(), 0);
  // The good table is 22 bytes: 4 for the count, 2 for the row length, then 10, 4 and 2 for the
  // strings "MaxLevel", "40" and "".
  const auto before = fs::file_size(out() / "Conf_Item");
  Write("Conf_Item.csv", "key,value,desc\nMaxLevel,\"40\n");
  EXPECT_EQ(Build(), 1);
  // The quote opens at column 10, after the nine characters of "MaxLevel,".
  EXPECT_NE(stderr_.str().find("Conf_Item.csv:2:10: unterminated quoted field"), std::string::npos)
      << stderr_.str();
  EXPECT_EQ(fs::file_size(out() / "Conf_Item"), before);
}

TEST_F(TablesCommandTest, AnUnknownSourceIsAnError) {
  // The file name without its extension must equal a table's data file name in full, so "Stage"
  // does not find Stage_Item.
  Write("Stage.csv", "id\n1\n");
  EXPECT_EQ(Build(), 1);
  EXPECT_NE(stderr_.str().find("Stage.csv:1:1: no table has the data file name \"Stage\""),
            std::string::npos)
      << stderr_.str();
}

TEST_F(TablesCommandTest, DumpReportsAPartialLoad) {
  Write("Conf_Item.csv", "key,value,desc\na,1,x\nb,2,y\n");
  ASSERT_EQ(Build(), 0);
  const auto file = out() / "Conf_Item";
  // Row 2 is 11 bytes: its length, then three strings of one letter. Cut inside its first
  // string's length.
  fs::resize_file(file, fs::file_size(file) - 8);
  // The whole file is 4 + 11 + 11 = 26 bytes and the cut leaves 18. Row 2 starts at 15 and its
  // first string length at 17, where one byte of two is left. The dump still prints row 1, but
  // returns 1.
  EXPECT_EQ(Run({"dump", file.string(), "--type", "Conf_Item"}), 1);
  EXPECT_EQ(stdout_.str(),
            "{\"key\":\"a\",\"value\":\"1\",\"desc\":\"x\"}\n"
            "Conf_Item: 1 rows read; load failed: row 2 of 2: data ends at byte 18 inside a short "
            "at byte 17 (2 bytes needed, 1 left)\n");
}

TEST_F(TablesCommandTest, BadArgumentsAreUsageErrors) {
  EXPECT_EQ(Run({}), 2);
  // The output directory is left out, which counts as wrong usage and not as a failed build.
  EXPECT_EQ(Run({"build", src().string()}), 2);
  EXPECT_NE(stderr_.str().find("usage: mergefort tables build SRC_DIR OUT_DIR"), std::string::npos);
  // The file "nowhere" is not there either, yet the message must name the unknown type.
  EXPECT_EQ(Run({"dump", "nowhere", "--type", "NoSuchRow"}), 1);
  EXPECT_NE(stderr_.str().find("unknown row type \"NoSuchRow\""), std::string::npos);
  EXPECT_EQ(Run({"dump", root_ / "missing", "--type", "Conf_Item"}), 1);
  EXPECT_NE(stderr_.str().find("cannot read"), std::string::npos);
  // With both directories given the usage is right, so a source directory that does not exist
  // returns 1 and not 2.
  EXPECT_EQ(Run({"build", root_ / "missing", out().string()}), 1);
  EXPECT_NE(stderr_.str().find("is not a directory"), std::string::npos);
}

}  // namespace
}  // namespace mergefort
