#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Cli.h"
#include "app/client/Client.h"
#include "support/InChild.h"
#include "support/PngReader.h"
#include "support/TempDir.h"

namespace {

using mergefort::Image;
using mergefort::testing::ReadPngFile;

constexpr int64_t kNoon = 1772884800000;  // 2026-03-07T12:00:00Z

struct Rgb {
  int r, g, b;
};

// `mergefort screenshot` through the real command line and client, on the fixture scene: a
// dialog (panel depth 1) with a title, a coin and an amount, a Buy button in a deeper panel that
// is listed first and overlaps the dialog's yellow button, and a board with a levelled cannon.
class ScreenshotTest : public ::testing::Test {
 protected:
  int Shoot(std::vector<std::string> words) {
    words.insert(words.end(), {"--data", std::string(MERGEFORT_TEST_DIR) + "/client/fixture",
                               "--save-dir", save_.str()});
    mergefort::CliContext context{out_, err_, [](std::string_view) { return std::nullopt; },
                                  [] { return kNoon; }, mergefort::client::Entry()};
    return mergefort::RunCli(words, context);
  }
  std::string Fixture(const std::string& name) const {
    return std::string(MERGEFORT_TEST_DIR) + "/client/fixture/" + name;
  }
  std::string OutPath() const { return (dir_.path() / "shot.png").string(); }

  static ::testing::AssertionResult Is(const Image& image, int x, int y, Rgb expected) {
    const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
    const Rgb actual{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    if (std::abs(actual.r - expected.r) <= 3 && std::abs(actual.g - expected.g) <= 3 &&
        std::abs(actual.b - expected.b) <= 3)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is rgb(" << actual.r << ", "
                                         << actual.g << ", " << actual.b << ")";
  }
  // Pixels in a rectangle darker than `threshold` in every channel (dark text on light paper).
  static int DarkIn(const Image& image, int x0, int y0, int x1, int y1, int threshold) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        count += p[0] < threshold && p[1] < threshold && p[2] < threshold ? 1 : 0;
      }
    }
    return count;
  }
  static int WhiteIn(const Image& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        count += p[0] > 240 && p[1] > 240 && p[2] > 240 ? 1 : 0;
      }
    }
    return count;
  }

  mergefort::testing::TempDir dir_, save_;
  std::ostringstream out_, err_;
};

const Rgb kBackground{38, 46, 56};
const Rgb kPaper{253, 246, 227};
const Rgb kGreen{62, 162, 58};
const Rgb kYellow{240, 170, 40};
const Rgb kBoard{47, 95, 58};
const Rgb kCannon{192, 74, 58};

TEST_F(ScreenshotTest, DrawsTheSceneWorldFirstThenPanelsByDepth) {
  ASSERT_EQ(Shoot({"screenshot", OutPath()}), 0) << err_.str();
  EXPECT_EQ(err_.str(), "");
  const Image image = ReadPngFile(OutPath());
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  EXPECT_TRUE(Is(image, 10, 900, kBackground));
  EXPECT_TRUE(Is(image, 450, 200, kPaper)) << "the dialog's sprite";
  EXPECT_TRUE(Is(image, 270, 59, kBackground)) << "above the dialog";
  // The title is drawn over the dialog, dark on its paper, inside the label's height.
  EXPECT_GT(DarkIn(image, 140, 100, 400, 160, 100), 800);
  EXPECT_EQ(DarkIn(image, 60, 160, 480, 205, 100), 0) << "nothing dark below the title";
  // The Buy button's panel is deeper: it covers the yellow button where they overlap, even
  // though it comes first in the scene.
  EXPECT_TRUE(Is(image, 300, 380, kGreen));
  EXPECT_TRUE(Is(image, 400, 380, kYellow));
  EXPECT_GT(WhiteIn(image, 170, 390, 270, 430), 300) << "its label, white on green";
  // The world through the main camera: 48 pixels a unit, the origin at the screen's centre.
  EXPECT_TRUE(Is(image, 150, 700, kBoard));
  EXPECT_TRUE(Is(image, 340, 672, kCannon));
  EXPECT_GT(WhiteIn(image, 346, 650, 386, 694), 80) << "the cannon's level on it";
}

TEST_F(ScreenshotTest, ScriptRunsFirstAndItsStateIsWhatIsDrawn) {
  ASSERT_EQ(Shoot({"screenshot", OutPath(), "--script", Fixture("press-buy.mfs")}), 0)
      << err_.str();
  const Image image = ReadPngFile(OutPath());
  ASSERT_EQ(image.width, 540);
  EXPECT_TRUE(Is(image, 300, 380, {51, 133, 48})) << "the held button darkened";
  EXPECT_TRUE(Is(image, 400, 380, kYellow));
}

TEST_F(ScreenshotTest, FailuresNameTheirCauseAndWriteNoPicture) {
  std::ofstream(dir_.path() / "fails.mfs") << "frames 1\nexpect /time/frame == 99\n";
  const struct {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"screenshot", OutPath(), "--script", (dir_.path() / "fails.mfs").string()}, "fails.mfs:2:"},
      {{"screenshot", (dir_.path() / "missing/shot.png").string()}, "missing/shot.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    err_.str("");
    EXPECT_EQ(Shoot(c.words), 1);
    EXPECT_NE(err_.str().find("mergefort screenshot: "), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    EXPECT_FALSE(std::filesystem::exists(OutPath()));
  }
}

// The picture is written, and then the command fails: the save could not be written.
TEST_F(ScreenshotTest, ASaveThatCouldNotBeWrittenFailsTheCommandAfterThePicture) {
  namespace fs = std::filesystem;
  const fs::path locked = dir_.path() / "locked", out = dir_.path() / "out";
  fs::create_directory(locked);
  fs::create_directory(out);
  fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(out, fs::perms::all);
  if (mergefort::testing::RunningAsRoot()) {
    ASSERT_EQ(::chown(locked.c_str(), mergefort::testing::kNobody, 0), 0);
  }
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);  // no writing in it
  std::ofstream(out / "s.mfs") << "wait 2\n";
  mergefort::testing::RunInChild([&] {
    if (!mergefort::testing::DropRootPrivileges())
      return;
    mergefort::CliContext context{out_, err_, [](std::string_view) { return std::nullopt; },
                                  [] { return kNoon; }, mergefort::client::Entry()};
    const int exit = mergefort::RunCli(
        {"screenshot", (out / "shot.png").string(), "--script", (out / "s.mfs").string(), "--data",
         MERGEFORT_BUILD_DATA_DIR, "--save-dir", (locked / "save").string()},
        context);
    EXPECT_EQ(exit, 1);
    EXPECT_TRUE(fs::exists(out / "shot.png"));
    EXPECT_NE(err_.str().find("mergefort screenshot: the save could not be written ("),
              std::string::npos)
        << err_.str();
  });
  fs::permissions(locked, fs::perms::owner_all);
}

}  // namespace
