/*
 * Runs the preference store and its file format through real files in temporary folders, from
 * plain round trips to damaged and refused saves. Most tests build a store on a folder, change
 * values, let a flush, a tick or the store's end write them, then read the folder back with a
 * second store or a bare file reader. SavedTwice gives the damage tests a folder that already
 * holds a good file and a good backup. The last test skips the store and hands bytes built in
 * memory straight to the decoder. Store and log share scopes with care, because a store with
 * unsaved changes writes once more as it is destroyed.
 */
#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/LogGuard.h"
#include "support/StorePrefValues.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::ExpectErrors;

using mergefort::testing::StorePrefValues;
using mergefort::testing::TempDir;
using mergefort::testing::TestEngine;
using mergefort::testing::TestLog;

using engine::Log;
using engine::LogLevel;
using engine::PrefMap;
using engine::Prefs;
using engine::PrefsFile;
using mergefort::testing::CountLines;
using mergefort::testing::ReadFileBytes;
using mergefort::testing::WriteFileBytes;

// Equal down to the bits of every float (NaN payloads and the sign of zero included).
bool SameBits(const PrefMap& a, const PrefMap& b) {
  // Comparing the maps themselves would not do: a NaN is unequal to itself, so Sample() would
  // differ from its own copy, and -0.0f would pass for 0.0f. Encoded bytes have neither problem.
  return engine::EncodePrefs(a) == engine::EncodePrefs(b);
}

// Values at the edges of each type, where a round trip through text or through another float
// format would lose something. The NaN carries extra low bits (0x1234) that only a bit copy keeps,
// and the raw string is built with its length, 5, because without it the constructor would stop at
// the zero byte after 'a'.
PrefMap Sample() {
  return {
      {"int.min", std::numeric_limits<int>::min()},
      {"int.max", std::numeric_limits<int>::max()},
      {"int.negative", -42},
      {"float.tenth", 0.1f},
      {"float.negative-zero", -0.0f},
      {"float.nan-payload", std::bit_cast<float>(0x7fc01234u)},
      {"float.infinity", std::numeric_limits<float>::infinity()},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"string.empty", std::string()},
      {"string.utf8", std::string("Привет, 世界 🎯")},
      {"string.raw-bytes", std::string("a\0b\xff\xfe", 5)},
      {"", std::string("the empty key")},
      {"PlayerInfo_Gold_", std::string("1.5E+20")},
  };
}

// Differs from Sample() in its keys and in the gold value, so a test can tell which of the two
// files was loaded. It holds no floats, so plain == is enough to compare it.
PrefMap Older() {
  return {{"PlayerInfo_Level_", 3}, {"PlayerInfo_Gold_", std::string("120")}};
}

int Warnings(const Log& log, std::initializer_list<std::string_view> parts) {
  return CountLines(log, LogLevel::Warning, parts);
}

// A save folder holding Older() as the backup and Sample() as the current file.
struct SavedTwice : ::testing::Test {
  // Must stay the first member: the two paths below are built from it, and members are initialised
  // in the order they are declared.
  TempDir dir;
  std::string main = dir / "prefs.dat";
  std::string backup = dir / "prefs.dat.bak";
  // The good bytes of prefs.dat, kept in memory so that each damage test can cut or alter a fresh
  // copy.
  std::vector<uint8_t> current;
  SavedTwice() {
    TestLog log;
    PrefsFile file(dir.path(), log);
    // The order matters: the second write turns the first file into the backup. The checks are
    // EXPECT because the ASSERT macros return from the function, which a constructor does not
    // allow.
    EXPECT_TRUE(file.Write(Older()));
    EXPECT_TRUE(file.Write(Sample()));
    current = ReadFileBytes(main);
  }
};

TEST(Prefs, KeepsEveryKindOfValueBitForBitAcrossARestart) {
  TempDir dir;
  {
    TestLog log;
    Prefs prefs(dir.path(), log);
    StorePrefValues(prefs, Sample());
    // An explicit flush, so that a failed write is counted in this log before the check below. The
    // block then ends the first store, and the second one can only know the values from disk.
    prefs.Flush();
    EXPECT_EQ(log.ErrorCount(), 0);
  }
  TestLog log;
  Prefs prefs(dir.path(), log);
  EXPECT_TRUE(SameBits(prefs.entries(), Sample()));
  EXPECT_EQ(prefs.GetInt("int.min"), std::numeric_limits<int>::min());
  EXPECT_EQ(prefs.GetString("string.utf8"), "Привет, 世界 🎯");
  EXPECT_EQ(prefs.GetFloat("float.tenth"), 0.1f);
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_EQ(Warnings(log, {}), 0);
}

TEST(Prefs, GivesTheFallbackForMissingKeysAndOtherTypes) {
  TestLog log;
  Prefs prefs("", log);
  prefs.SetInt("k", 1);
  prefs.SetString("k", "text");  // replaces the int
  EXPECT_EQ(prefs.entries().size(), 1u);
  EXPECT_EQ(prefs.GetString("k"), "text");
  // A value of another type is treated as missing and is not converted: "k" now holds text, so the
  // fallback 5 comes back. In the same way the float 1.5 below reads as the int fallback -1, not
  // as 1.
  EXPECT_EQ(prefs.GetInt("k", 5), 5);
  EXPECT_EQ(prefs.GetFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(prefs.GetString("missing", "fallback"), "fallback");
  prefs.SetFloat("f", 1.5f);
  EXPECT_EQ(prefs.GetInt("f", -1), -1);
  EXPECT_TRUE(prefs.HasKey("f"));
  prefs.DeleteKey("f");
  EXPECT_FALSE(prefs.HasKey("f"));
  prefs.DeleteAll();
  EXPECT_TRUE(prefs.entries().empty());
  EXPECT_FALSE(prefs.hasUnsavedChanges());  // nothing to save without a folder
}

TEST_F(SavedTwice, WritesNothingWhenNothingChanged) {
  // Two traces would give a write away: a replaced prefs.dat has another inode even when its bytes
  // are the same, and a write would bring back the backup that is removed here.
  struct stat before {};
  ASSERT_EQ(::stat(main.c_str(), &before), 0);
  std::filesystem::remove(backup);
  {
    TestLog log;
    Prefs prefs(dir.path(), log);
    StorePrefValues(prefs, Sample());  // the same values again, NaN payload and -0 included
    prefs.DeleteKey("not there");
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    // Tries the timed save and the forced one; the end of the block adds the store's own last
    // flush.
    prefs.Tick(100);
    prefs.Flush();
  }
  struct stat after {};
  ASSERT_EQ(::stat(main.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_FALSE(std::filesystem::exists(backup));
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.dat.tmp"));
}

TEST(Prefs, AutosavesAboutOneSecondAfterTheFirstUnsavedChange) {
  TempDir dir;
  const std::string main = dir / "prefs.dat";
  TestLog log;
  Prefs prefs(dir.path(), log);
  // Sets the store's clock before the first change, so the change counts from 10.0 and is due at
  // 11.0. Had the change at 10.5 restarted the wait, the write would come at 11.5 and the check
  // after Tick(11.0) would fail.
  prefs.Tick(10.0);
  prefs.SetInt("a", 1);
  prefs.Tick(10.5);
  prefs.SetInt("b", 2);  // a later change does not postpone the write
  prefs.Tick(10.99);
  EXPECT_FALSE(std::filesystem::exists(main));
  prefs.Tick(11.0);
  ASSERT_TRUE(std::filesystem::exists(main));
  EXPECT_FALSE(prefs.hasUnsavedChanges());
  TestLog reread;
  EXPECT_EQ(PrefsFile(dir.path(), reread).Read(), (PrefMap{{"a", 1}, {"b", 2}}));
}

// A headless run plays many game seconds a wall second: by wall time its game seconds pass
// without a write, the wall second writes, and a flush writes what is left.
TEST(Prefs, ByWallTimeAutosavesOneWallSecondAfterTheChangeWhateverTheGameTime) {
  TempDir dir;
  const std::string main = dir / "prefs.dat";
  TestLog log;
  Prefs prefs(dir.path(), log, engine::AutosaveClock::WallTime);
  double wall = 50;
  // The test moves this clock by hand, so no real second has to pass.
  prefs.wallSeconds = [&wall] { return wall; };
  int writes = 0;
  prefs.onWriteEnd = [&writes](bool) { ++writes; };
  prefs.Tick(0);
  prefs.SetInt("a", 1);
  // About 18000 frames of 0.0001 s take the wall clock from 50 to 51.8. The first change is due at
  // 51, roughly 10000 frames in; the next change after that write is due just past 52, which the
  // loop does not reach. Hence exactly one write.
  for (double game = 0; game < 600; game += 1 / 30.0) {
    prefs.SetInt("a", static_cast<int>(game));
    prefs.Tick(game);
    wall += 0.0001;  // ten minutes of game in 1.8 s of wall time
  }
  EXPECT_EQ(writes, 1) << "one write in the first wall second's end";
  prefs.SetInt("b", 2);
  prefs.Tick(1e6);
  EXPECT_EQ(writes, 1) << "a million game seconds are no wall second";
  prefs.Flush();
  EXPECT_EQ(writes, 2);
  TestLog reread;
  // The last frames lie in game second 599, so this value was set after the autosave and reached
  // the disk through the flush.
  EXPECT_EQ(PrefsFile(dir.path(), reread).Read(), (PrefMap{{"a", 599}, {"b", 2}}));
}

TEST(Prefs, TheEngineAutosavesFromItsFrameLoop) {
  TempDir dir;
  engine::EngineConfig config;
  config.saveDir = dir.path();
  TestEngine engine(std::move(config));
  for (int i = 0; i < 10; ++i)
    engine.Step(1 / 30.0f);
  engine.prefs().SetString("PlayerInfo_Gold_", "100");
  // 25 frames are 0.83 s after the change, too early for the autosave; the 10 frames further down
  // make it 1.17 s, which is past it. The margin of about a sixth of a second on each side leaves
  // room for rounding and for the frame on which the change is first seen. No flush is called, so
  // only the frame loop can have written the file.
  for (int i = 0; i < 25; ++i)
    engine.Step(1 / 30.0f);
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.dat"));
  for (int i = 0; i < 10; ++i)
    engine.Step(1 / 30.0f);
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.dat"));
}

TEST(Prefs, CreatesAPrivateSaveFolder) {
  TempDir dir;
  const std::string save = dir / "xdg/mergefort";
  {
    TestLog log;
    Prefs prefs(save, log);
    EXPECT_FALSE(std::filesystem::exists(save));  // reading creates nothing
    // There is no flush here: the write happens as the store is destroyed at the end of the block,
    // and it has to create both missing folder levels.
    prefs.SetInt("a", 1);
  }
  for (const std::string& path : {dir / "xdg", save}) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << path;
  }
  struct stat st {};
  ASSERT_EQ(::stat((save + "/prefs.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Prefs, AFolderItCannotWriteIsAnErrorAndTheChangesStay) {
  TempDir dir;
  TestLog log;
  // Declared before the store so that it outlives it: the unsaved change is tried again in the
  // store's destructor, and that error is expected too.
  ExpectErrors expected(log, "cannot create the save folder");  // also as the store goes
  Prefs prefs(dir / "taken/save", log);                         // nothing there yet: a fresh save
  EXPECT_EQ(prefs.loaded(), PrefsFile::Loaded::Nothing);
  // Placed only after the store has loaded. The load therefore finds nothing and does not refuse
  // the folder, and the failure comes from the write.
  dir.Write("taken", "a file, where the save folder was to go");
  prefs.SetInt("a", 1);
  prefs.Flush();
  EXPECT_EQ(CountLines(log, LogLevel::Error, {"cannot create the save folder"}), 1);
  EXPECT_TRUE(prefs.hasUnsavedChanges());
  EXPECT_NE(prefs.lastWriteError().find("taken exists and is not a folder"), std::string::npos)
      << prefs.lastWriteError();
  EXPECT_EQ(prefs.GetInt("a"), 1);
}

TEST(Prefs, TellsItsHostAboutEveryWrite) {
  TempDir dir;
  TestLog log;
  ExpectErrors expected(log, "preferences not saved");
  std::vector<PrefMap> begun;  // before the store, whose last flush still calls the hooks
  std::vector<bool> ended;
  Prefs prefs(dir.path(), log);
  prefs.onWriteBegin = [&begun](const PrefMap& values) { begun.push_back(values); };
  prefs.onWriteEnd = [&ended](bool ok) { ended.push_back(ok); };
  prefs.SetInt("a", 1);
  prefs.Flush();
  prefs.Flush();  // nothing new: no write
  std::filesystem::remove_all(dir.path());
  WriteFileBytes(dir.path(), {'x'});  // the folder is now a file: the next write fails
  prefs.SetInt("a", 2);
  prefs.Flush();
  // The begin hook gets the whole map and runs before the outcome is known, so the failed write of
  // 2 appears here as well; the end hook then reports false for it.
  EXPECT_EQ(begun, (std::vector<PrefMap>{{{"a", 1}}, {{"a", 2}}}));
  EXPECT_EQ(ended, (std::vector<bool>{true, false}));
  EXPECT_EQ(log.ErrorCount(), 1);
  prefs.onWriteBegin = nullptr;  // the failed change is tried once more at the end
  prefs.onWriteEnd = nullptr;
}

TEST_F(SavedTwice, AFileTruncatedAnywhereFallsBackToTheBackupThenToEmpty) {
  const std::vector<uint8_t> older = ReadFileBytes(backup);
  // Covers each length from 0 to one byte short of the whole file, so cuts inside the header and
  // inside the entries are both tried.
  for (size_t size = 0; size < current.size(); ++size) {
    SCOPED_TRACE(size);
    const std::vector<uint8_t> cut(current.begin(), current.begin() + size);
    WriteFileBytes(main, cut);
    {
      TestLog log;
      Prefs prefs(dir.path(), log);
      EXPECT_EQ(prefs.entries(), Older());
      EXPECT_EQ(Warnings(log, {"prefs.dat is unusable: truncated"}), 1);
      EXPECT_EQ(Warnings(log, {"loaded the backup"}), 1);
    }
    EXPECT_EQ(ReadFileBytes(main), cut);  // a failed load leaves the files alone
    EXPECT_EQ(ReadFileBytes(backup), older);
  }
  // With the backup gone the same cuts leave nothing to fall back on, and the store must start
  // empty instead of keeping part of the entries.
  std::filesystem::remove(backup);
  for (size_t size = 0; size < current.size(); ++size) {
    SCOPED_TRACE(size);
    WriteFileBytes(main, std::vector<uint8_t>(current.begin(), current.begin() + size));
    TestLog log;
    Prefs prefs(dir.path(), log);
    EXPECT_TRUE(prefs.entries().empty());
    EXPECT_EQ(Warnings(log, {"starting empty"}), 1);
  }
}

TEST_F(SavedTwice, AnyDamagedByteIsDetected) {
  for (size_t at = 0; at < current.size(); ++at) {
    // Flips the lowest bit, the highest bit, then all eight. XOR with a nonzero mask changes the
    // byte whatever it held, so no case is accidentally undamaged.
    for (const uint8_t mask : {0x01, 0x80, 0xff}) {
      SCOPED_TRACE(std::to_string(at) + " ^ " + std::to_string(mask));
      std::vector<uint8_t> damaged = current;
      damaged[at] ^= mask;
      PrefMap values;
      std::string error;
      EXPECT_FALSE(engine::DecodePrefs(damaged, &values, &error));
      // A failed decode must not leave half the entries in the caller's map.
      EXPECT_TRUE(values.empty());
      EXPECT_FALSE(error.empty());
    }
  }
  std::vector<uint8_t> damaged = current;
  // The middle of the file lies well beyond the 16-byte header, so the damage hits the entries and
  // shows up as a checksum mismatch.
  damaged[current.size() / 2] ^= 0x10;
  WriteFileBytes(main, damaged);
  TestLog log;
  Prefs prefs(dir.path(), log);
  EXPECT_EQ(prefs.entries(), Older());
  EXPECT_EQ(Warnings(log, {"prefs.dat is unusable: checksum mismatch"}), 1);
}

TEST_F(SavedTwice, AnUnusableFileIsSetAsideByTheNextWriteNotReplaced) {
  WriteFileBytes(main, {'j', 'u', 'n', 'k'});
  const std::vector<uint8_t> older = ReadFileBytes(backup);
  {
    TestLog log;
    Prefs prefs(dir.path(), log);
    ASSERT_EQ(prefs.entries(), Older());
    prefs.SetInt("PlayerInfo_Diamonds_", 5);
    prefs.Flush();
    EXPECT_EQ(Warnings(log, {"kept the unusable", "prefs.dat.corrupt"}), 1);
  }
  EXPECT_EQ(ReadFileBytes(dir / "prefs.dat.corrupt"), (std::vector<uint8_t>{'j', 'u', 'n', 'k'}));
  // An ordinary write makes the old prefs.dat the backup. Doing that with the junk would have
  // destroyed the only good save, so the junk goes to its own name instead.
  EXPECT_EQ(ReadFileBytes(backup), older);  // still the last good file
  TestLog log;
  PrefMap expected = Older();
  expected["PlayerInfo_Diamonds_"] = 5;
  EXPECT_EQ(PrefsFile(dir.path(), log).Read(), expected);
  EXPECT_EQ(Warnings(log, {}), 0);
}

TEST_F(SavedTwice, WithBothFilesUnusableBothAreSetAside) {
  WriteFileBytes(main, {'m'});
  WriteFileBytes(backup, {'b'});
  {
    TestLog log;
    Prefs prefs(dir.path(), log);
    EXPECT_TRUE(prefs.entries().empty());
    EXPECT_EQ(Warnings(log, {"prefs.dat.bak is unusable"}), 1);
    prefs.SetInt("a", 1);
    prefs.Flush();
    // The second write shows that rotation works normally again once both bad files are aside: 2
    // becomes the main file and 1 the backup, which is read below after the main file is removed.
    prefs.SetInt("a", 2);
    prefs.Flush();
  }
  EXPECT_EQ(ReadFileBytes(dir / "prefs.dat.corrupt"), std::vector<uint8_t>{'m'});
  EXPECT_EQ(ReadFileBytes(dir / "prefs.dat.bak.corrupt"), std::vector<uint8_t>{'b'});
  TestLog log;
  EXPECT_EQ(PrefsFile(dir.path(), log).Read(), (PrefMap{{"a", 2}}));
  std::filesystem::remove(main);
  EXPECT_EQ(PrefsFile(dir.path(), log).Read(), (PrefMap{{"a", 1}}));
  EXPECT_EQ(Warnings(log, {"prefs.dat is missing"}), 1);
}

// A file with a correct checksum around the given payload.
std::vector<uint8_t> FileAround(uint32_t version, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> file = {'M', 'F', 'P', 'F'};
  // Appends a number with its low byte first, so 200 becomes 200, 0, 0, 0.
  auto put = [&file](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      file.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put(version);
  put(static_cast<uint32_t>(payload.size()));
  // The sum covers the payload alone, so a file with another version number still has a correct
  // one. For the 14-byte oneInt payload the header adds 16 bytes, 30 in all.
  put(engine::Crc32(payload));
  file.insert(file.end(), payload.begin(), payload.end());
  return file;
}

TEST(PrefsFormat, RefusesWellSummedFilesThatMakeNoSense) {
  // Payloads: u32 count, then per entry u32 key length, key, u8 type, value.
  const std::vector<uint8_t> oneInt = {1, 0, 0, 0, 1, 0, 0, 0, 'k', 1, 7, 0, 0, 0};
  // Apart from the empty payload, each case is oneInt or a close variant with one thing wrong,
  // such as a key length of 99 with only 7 bytes left. As the checksum is right, the decoder has
  // to find the fault in the content itself; `error` is a fragment its message must contain.
  struct Case {
    const char* what;
    uint32_t version;
    std::vector<uint8_t> payload;
    const char* error;
  } cases[] = {
      {"unknown version", 2, oneInt, "unknown format version 2"},
      {"unknown type", 1, {1, 0, 0, 0, 1, 0, 0, 0, 'k', 9, 7, 0, 0, 0}, "bad type"},
      {"count too large", 1, {200, 0, 0, 0, 1, 0, 0, 0, 'k', 1, 7, 0, 0, 0}, "count"},
      {"key past the end", 1, {1, 0, 0, 0, 99, 0, 0, 0, 'k', 1, 7, 0, 0, 0}, "length"},
      {"string past the end", 1, {1, 0, 0, 0, 1, 0, 0, 0, 'k', 3, 9, 0, 0, 0, 'x'}, "length"},
      {"bytes after the entries", 1, {1, 0, 0, 0, 1, 0, 0, 0, 'k', 1, 7, 0, 0, 0, 0}, "left"},
      {"repeated key",
       1,
       {2, 0, 0, 0, 1, 0, 0, 0, 'k', 1, 7, 0, 0, 0, 1, 0, 0, 0, 'k', 1, 8, 0, 0, 0},
       "repeats a key"},
      {"no payload", 1, {}, "count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrefMap values;
    std::string error;
    EXPECT_FALSE(engine::DecodePrefs(FileAround(c.version, c.payload), &values, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  PrefMap values;
  std::string error;
  // The unaltered payload must be accepted, which shows that the refusals above come from the
  // altered parts and not from the way FileAround builds a file.
  ASSERT_TRUE(engine::DecodePrefs(FileAround(1, oneInt), &values, &error)) << error;
  EXPECT_EQ(values, (PrefMap{{"k", 7}}));
  // Checked against a fixed value because FileAround takes its sum from this same function: a
  // wrong Crc32 used on both sides would still agree with itself.
  EXPECT_EQ(engine::Crc32(std::vector<uint8_t>{'1', '2', '3', '4', '5', '6', '7', '8', '9'}),
            0xCBF43926u);  // the standard check value
}

}  // namespace
