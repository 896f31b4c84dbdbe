/*
 * Runs scene loading and the journal file against real files in temporary folders. The scene tests
 * share a fixture that writes the JSON files first and then boots an engine on that folder, so a
 * test starts with "First" active. A background load moves on only when the test steps a frame,
 * which lets its progress be checked frame by frame. The journal tests need no engine: they pass a
 * folder, a file name and a log, then compare the bytes on disk and the warnings logged.
 */
#include "engine/Scenes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/JournalFile.h"
#include "engine/Resources.h"
#include "support/LogGuard.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::CountLines;
using mergefort::testing::DataConfig;
using mergefort::testing::ExpectErrors;
using mergefort::testing::kFrame;
using mergefort::testing::TempDir;
using mergefort::testing::TestEngine;
using mergefort::testing::TestLog;

// A data folder with a first scene and a second one that includes two templates, one twice.
struct ScenesFixture : ::testing::Test {
  ScenesFixture() {
    dir.Write("Scenes/First.json", R"({"name": "First"})");
    dir.Write("Scenes/Second.json", R"({"name": "Second", "children": [
        {"template": "Prefab/A"}, {"name": "B", "children": [{"template": "Prefab/B"}]},
        {"template": "Prefab/A"}]})");
    dir.Write("Prefab/A.json", R"({"name": "A"})");
    dir.Write("Prefab/B.json", R"({"name": "B", "children": [{"template": "Prefab/A"}]})");
  }
  // Has to run before anything uses engine_, which is null until then. The scene files are already
  // on disk by this point, because the constructor wrote them.
  TestEngine& Boot() {
    engine_ = std::make_unique<TestEngine>(DataConfig(dir.str()));
    engine_->scenes().LoadScene("Scenes/First");
    return *engine_;
  }
  // Declared before engine_, so it is destroyed after it and the data folder outlives the engine
  // that reads from it.
  TempDir dir;
  std::unique_ptr<TestEngine> engine_;
};

TEST_F(ScenesFixture, ABackgroundLoadReadsATemplateAFrameAndWaitsAtNinetyPercent) {
  TestEngine& e = Boot();
  engine::GameObject* first = e.scenes().activeScene();
  ASSERT_NE(first, nullptr);
  auto load = e.scenes().LoadSceneAsync("Scenes/Second");
  // Set before the first step, so the load cannot activate the scene by itself during the loop
  // below.
  load->allowSceneActivation = false;
  std::vector<float> progress;
  // Four steps reach 0.9; the other two show that the load stays there while it is held.
  for (int i = 0; i < 6; ++i) {
    e.Step(kFrame);
    progress.push_back(load->progress());
  }
  // Three templates to read (the scene, then A and B, which it names), then the build: four
  // steps of 0.9 / 4. A template included twice is read once.
  EXPECT_NEAR(progress[0], 0.9f * 1 / 4, 1e-6);
  EXPECT_NEAR(progress[1], 0.9f * 2 / 4, 1e-6);
  EXPECT_NEAR(progress[2], 0.9f * 3 / 4, 1e-6);
  for (size_t i = 3; i < progress.size(); ++i)
    EXPECT_NEAR(progress[i], 0.9f, 1e-6);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(e.scenes().activeScene(), first) << "held until activation is allowed";

  load->allowSceneActivation = true;
  e.Step(kFrame);
  EXPECT_EQ(e.scenes().activeScene(), first) << "one frame is drawn at 0.9";
  e.Step(kFrame);
  ASSERT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_EQ(load->progress(), 1);
  EXPECT_EQ(e.scenes().activeScene()->name(), "Second");
  EXPECT_EQ(e.root().Find("First"), nullptr) << "the old scene is gone";
  // The first B is the child written in Second.json, the second B is the root of Prefab/B under
  // it, and A is the template that Prefab/B includes in turn.
  EXPECT_NE(e.root().Find("Second/B/B/A"), nullptr);
}

TEST_F(ScenesFixture, AMissingSceneFailsTheLoadAndKeepsTheActiveScene) {
  TestEngine& e = Boot();
  ExpectErrors expected(e, "Scenes/Nowhere");
  auto load = e.scenes().LoadSceneAsync("Scenes/Nowhere");
  e.Step(kFrame);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_EQ(e.scenes().activeScene()->name(), "First");
  // Counted before the blocking load below, so that the counts cover the background load alone.
  EXPECT_EQ(expected.count(), 1);
  EXPECT_EQ(CountLines(e.log(), engine::LogLevel::Error, {"Scenes/Nowhere", "could not"}), 1);
  EXPECT_EQ(e.scenes().LoadScene("Scenes/Nowhere"), nullptr);
  EXPECT_EQ(e.scenes().activeScene()->name(), "First");
}

TEST(JournalFile, AppendsOneLineACallAndMovesAFullFileAside) {
  TempDir dir;
  TestLog log;
  // The test creates neither "save" nor "deeper"; making both is left to the journal.
  const std::string save = dir / "save/deeper";
  {
    // The inner scope ends the journal before its file is read back.
    engine::JournalFile journal(save, "events.jsonl", log);
    journal.Append("{\"a\":1}");
    // The line break inside the text is expected to come out as a space, or one call would fill
    // two lines.
    journal.Append("two\nlines");
  }
  const std::vector<uint8_t> bytes = mergefort::testing::ReadFileBytes(save + "/events.jsonl");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "{\"a\":1}\ntwo lines\n");
  // Grows the file to one byte over the limit without having to append that much. The next journal
  // opened on it has to move it to "events.jsonl.1".
  std::filesystem::resize_file(save + "/events.jsonl", engine::JournalFile::kMaxBytes + 1);
  {
    engine::JournalFile journal(save, "events.jsonl", log);
    journal.Append("fresh");
  }
  // "fresh" and its line break make 6 bytes, so nothing of the old file is left in the new one.
  EXPECT_EQ(std::filesystem::file_size(save + "/events.jsonl"), 6u);
  EXPECT_TRUE(std::filesystem::exists(save + "/events.jsonl.1"));
  EXPECT_TRUE(log.lines().empty());

  // An empty folder name means there is nowhere to write: the append is accepted and the path
  // stays empty.
  engine::JournalFile none("", "events.jsonl", log);
  none.Append("nowhere");
  EXPECT_TRUE(none.path().empty());
}

TEST(JournalFile, ALinkOrAPipeWhereTheJournalGoesIsNotWrittenThrough) {
  TempDir dir;
  dir.Write("elsewhere", "somebody's file\n");
  std::filesystem::create_directory(dir / "save");
  std::filesystem::create_symlink(dir / "elsewhere", dir / "save/linked.jsonl");
  // Opening a pipe for writing normally blocks until someone reads from it, so a journal that
  // opened this one the plain way would hang the test.
  ASSERT_EQ(::mkfifo((dir / "save/piped.jsonl").c_str(), 0600), 0);
  for (const char* name : {"linked.jsonl", "piped.jsonl"}) {
    SCOPED_TRACE(name);
    TestLog log;
    engine::JournalFile journal(dir / "save", name, log);
    journal.Append("{\"a\":1}");
    EXPECT_FALSE(journal.writing());
    EXPECT_EQ(CountLines(log, engine::LogLevel::Warning, {"journal", name}), 1);
  }
  // The link's target must still hold its own text, with nothing appended through the link.
  const std::vector<uint8_t> bytes = mergefort::testing::ReadFileBytes(dir / "elsewhere");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "somebody's file\n");
}

TEST(JournalFile, AFolderThatCannotBeMadeIsReportedOnceAndTheRestIsDropped) {
  TempDir dir;
  // A plain file stands where the journal wants its folder, so the folder cannot be created.
  dir.Write("file", "not a folder");
  TestLog log;
  engine::JournalFile journal(dir / "file", "events.jsonl", log);
  journal.Append("one");
  journal.Append("two");
  EXPECT_EQ(CountLines(log, engine::LogLevel::Warning, {"journal", "not a folder"}), 1);
  EXPECT_FALSE(journal.writing());
}

}  // namespace
