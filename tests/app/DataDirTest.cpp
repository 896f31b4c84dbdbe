/*
 * Covers how the data folder is located from the path of the program. The first tests build
 * throwaway prefixes and hand DataDirBeside a path below them; the last feeds it the real path
 * from RunningProgram, so both lookups are tried together on the build tree.
 */
#include "app/DataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/TempDir.h"

namespace mergefort {
namespace {

using testing::TempDir;

TEST(DataDir, TheBuildTreeComesBeforeAnInstall) {
  const struct {
    std::vector<const char*> folders;  // made below the prefix
    const char* found;                 // none: the lookup fails
  } cases[] = {
      {{"bin/data"}, "bin/data"},
      {{"share/mergefort"}, "share/mergefort"},
      {{"bin/data", "share/mergefort"}, "bin/data"},
      {{"bin", "share/other", "data"}, nullptr},
  };
  for (const auto& c : cases) {
    // A fresh prefix for each case, so a folder made for one cannot satisfy the next.
    const TempDir prefix;
    // The program file itself is never made: the lookup works from its path alone.
    std::filesystem::create_directories(prefix.path() / "bin");
    for (const char* folder : c.folders)
      std::filesystem::create_directories(prefix.path() / folder);
    const Result<std::string> found = DataDirBeside(prefix.path() / "bin/mergefort");
    if (c.found != nullptr) {
      ASSERT_TRUE(found.ok()) << found.error();
      EXPECT_EQ(found.value(), prefix / c.found);
    } else {
      ASSERT_FALSE(found.ok()) << found.value();
      EXPECT_EQ(found.error(), "no data folder beside the program " + prefix / "bin/mergefort" +
                                   ": neither " + prefix / "bin/data" + " nor " +
                                   prefix / "share/mergefort" + " is a folder (give --data DIR)");
    }
  }
}

TEST(DataDir, AFileIsNoDataFolder) {
  const TempDir prefix;
  std::filesystem::create_directories(prefix.path() / "bin");
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // lookup.
  std::ofstream(prefix / "bin/data") << "not a folder";
  EXPECT_FALSE(DataDirBeside(prefix.path() / "bin/mergefort").ok());
}

TEST(DataDir, TheRunningProgramIsThisTestProgram) {
  const Result<std::filesystem::path> program = RunningProgram();
  ASSERT_TRUE(program.ok()) << program.error();
  EXPECT_TRUE(program.value().is_absolute());
  EXPECT_EQ(program.value().filename(), "tests_app");
  // Test programs sit in the build tree beside its data folder, as the game program does.
  const Result<std::string> data = DataDirBeside(program.value());
  ASSERT_TRUE(data.ok()) << data.error();
  // Compares the folders themselves, not their spelling, so a symlink or a differently written
  // path still matches.
  EXPECT_TRUE(std::filesystem::equivalent(data.value(), MERGEFORT_BUILD_DATA_DIR));
}

}  // namespace
}  // namespace mergefort
