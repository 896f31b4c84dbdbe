// What damaged files and odd file systems do to a save: every case ends with the good save intact
// or the backup loaded, and whatever was bad kept aside; a save that cannot be read is refused
// and left exactly as it was.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sched.h>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "support/InChild.h"
#include "support/TempDir.h"

namespace {

using engine::Log;
using engine::PrefMap;
using engine::Prefs;
using engine::PrefsFile;
using Loaded = engine::PrefsFile::Loaded;
using mergefort::testing::DropRootPrivileges;
using mergefort::testing::kNobody;
using mergefort::testing::ReadFileBytes;
using mergefort::testing::RunInChild;
using mergefort::testing::RunningAsRoot;
using mergefort::testing::TempDir;
using mergefort::testing::WriteFileBytes;

PrefMap Current() {
  return {{"PlayerInfo_Level_", 9},
          {"PlayerInfo_Gold_", std::string("1.5E+20")},
          {"Player_Cell_Info_", std::string(400, 'c')}};
}
PrefMap Older() {
  return {{"PlayerInfo_Level_", 8}, {"PlayerInfo_Gold_", std::string("120")}};
}
PrefMap Elsewhere() {
  return {{"somebody else's", 1}};
}

// One entry of a folder as it is on disk: its kind and its bytes (a link: where it points).
struct Entry {
  char kind;  // f file, l link, d folder, p named pipe, ? other
  std::string content;
  bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<std::string, Entry>;

Snapshot Take(const std::string& dir) {
  Snapshot snapshot;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr)
    return snapshot;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..")
      continue;
    const std::string path = dir + "/" + name;
    struct stat st {};
    ::lstat(path.c_str(), &st);
    Entry entry{'?', {}};
    if (S_ISREG(st.st_mode)) {
      entry = {'f', engine::ReadWholeFile(path, {.maxBytes = size_t{1} << 30}).bytes};
    } else if (S_ISLNK(st.st_mode)) {
      entry = {'l', std::filesystem::read_symlink(path).string()};
    } else if (S_ISDIR(st.st_mode)) {
      entry = {'d', {}};
    } else if (S_ISFIFO(st.st_mode)) {
      entry = {'p', {}};
    }
    snapshot[name] = entry;
  }
  ::closedir(d);
  return snapshot;
}

std::string Bytes(const PrefMap& values) {
  const std::vector<uint8_t> bytes = engine::EncodePrefs(values);
  return {bytes.begin(), bytes.end()};
}

PrefMap Decoded(const Entry& entry) {
  PrefMap values;
  std::string error;
  const auto* p = reinterpret_cast<const uint8_t*>(entry.content.data());
  EXPECT_TRUE(entry.kind == 'f' && engine::DecodePrefs({p, entry.content.size()}, &values, &error))
      << error;
  return values;
}

// A save folder as a long game leaves it: Older() as the backup, Current() as prefs.dat, and a
// good save of somebody else's in a folder beside it.
struct Place {
  TempDir root;
  std::string save = root / "save";
  std::string elsewhere = root / "elsewhere";
  std::string main = save + "/prefs.dat";
  std::string backup = save + "/prefs.dat.bak";

  void Fill() const {
    Log log;
    PrefsFile file(save, log);
    EXPECT_TRUE(file.Write(Older()));
    EXPECT_TRUE(file.Write(Current()));
    PrefsFile other(elsewhere, log);
    EXPECT_TRUE(other.Write(Elsewhere()));
    EXPECT_EQ(log.ErrorCount(), 0);
  }
  void Edit(const std::string& path, const std::function<void(std::vector<uint8_t>&)>& edit) const {
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    edit(bytes);
    WriteFileBytes(path, bytes);
  }
  // The file can only be read by somebody other than the user the game runs as.
  static void MakeUnreadable(const std::string& path) {
    if (RunningAsRoot()) {
      EXPECT_EQ(::chown(path.c_str(), 0, 0), 0);  // root's, and the game runs as nobody
    }
    EXPECT_EQ(::chmod(path.c_str(), RunningAsRoot() ? 0600 : 0), 0);
  }
  // Root reads and writes whatever the permissions say: the game then runs as nobody, who owns
  // the place as a player owns their own save.
  void HandToThePlayer() const {
    if (!RunningAsRoot())
      return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path())) {
      if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0)
        ADD_FAILURE() << "chown " << entry.path();
    }
    EXPECT_EQ(::chown(root.path().c_str(), kNobody, kNobody), 0);
  }
  // Undoes what a case did to permissions, so that the files can be read and removed.
  void Restore() const {
    std::error_code ec;
    std::filesystem::permissions(save, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    for (const auto& entry : std::filesystem::directory_iterator(save, ec)) {
      if (!entry.is_symlink())
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read,
                                     std::filesystem::perm_options::add, ec);
    }
  }
};

enum class Outcome {
  MainIntact,  // prefs.dat loads, and the next write stores the change
  Backup,      // prefs.dat.bak loads; the bad prefs.dat is set aside by the next write
  Empty,       // nothing usable; what was bad is set aside by the next write
  Refused,     // not read at all: the write fails and nothing in the folder changes
  WriteFails,  // prefs.dat loads, the write fails and nothing in the folder changes
};

struct Damage {
  const char* what;
  std::function<void(const Place&)> apply;
  Outcome outcome;
  std::vector<std::string> setAside = {};  // the names the next write must set aside
  const char* unreadable = nullptr;        // a file in the folder the game may not read
  bool fullDisk = false;                   // the write goes to a full file system
};

std::vector<Damage> Damages() {
  using O = Outcome;
  const auto edit = [](std::function<void(std::vector<uint8_t>&)> f) {
    return [f](const Place& p) { p.Edit(p.main, f); };
  };
  const auto putU32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  const std::vector<std::string> main = {"prefs.dat"};
  return {
      {"truncated to nothing", edit([](auto& b) { b.clear(); }), O::Backup, main},
      {"truncated in the header", edit([](auto& b) { b.resize(10); }), O::Backup, main},
      {"truncated by one byte", edit([](auto& b) { b.pop_back(); }), O::Backup, main},
      {"a bit flipped", edit([](auto& b) { b[b.size() / 2] ^= 0x04; }), O::Backup, main},
      {"garbage", edit([](auto& b) { b.assign(300, 0xA5); }), O::Backup, main},
      {"a header claiming 4 GB", edit([=](auto& b) { putU32(b, 8, 0xFFFFFFFFu); }), O::Backup,
       main},
      {"a future version", edit([=](auto& b) {
         putU32(b, 4, engine::kPrefsFormatVersion + 1);  // checksum still right
       }),
       O::Backup, main},
      {"a file far larger than any save",
       [](const Place& p) { ASSERT_EQ(::truncate(p.main.c_str(), 65 << 20), 0); }, O::Backup, main},
      {"a folder",
       [](const Place& p) {
         std::filesystem::remove(p.main);
         std::filesystem::create_directory(p.main);
         WriteFileBytes(p.main + "/inside", {1, 2, 3});
       },
       O::Backup, main},
      {"a link to a save elsewhere",
       [](const Place& p) {
         std::filesystem::remove(p.main);
         std::filesystem::create_symlink(p.elsewhere + "/prefs.dat", p.main);
       },
       O::Backup, main},
      {"a link to itself",
       [](const Place& p) {
         std::filesystem::remove(p.main);
         std::filesystem::create_symlink("prefs.dat", p.main);
       },
       O::Backup, main},
      {"a named pipe",
       [](const Place& p) {
         std::filesystem::remove(p.main);
         ASSERT_EQ(::mkfifo(p.main.c_str(), 0600), 0);
       },
       O::Backup, main},
      {"missing, and the backup damaged",
       [](const Place& p) {
         std::filesystem::remove(p.main);
         WriteFileBytes(p.backup, {'b', 'a', 'd'});
       },
       O::Empty,
       {"prefs.dat.bak"}},
      {"both damaged",
       [](const Place& p) {
         WriteFileBytes(p.main, {'m'});
         std::filesystem::remove(p.backup);
         std::filesystem::create_directory(p.backup);
       },
       O::Empty,
       {"prefs.dat", "prefs.dat.bak"}},
      {"stale temporary files",
       [](const Place& p) {
         WriteFileBytes(p.save + "/prefs.dat.tmp", {'h', 'a', 'l', 'f'});
         WriteFileBytes(p.save + "/prefs.dat.bak.tmp", {'h', 'a', 'l', 'f'});
       },
       O::MainIntact},
      {"a folder where the temporary file goes",
       [](const Place& p) { std::filesystem::create_directories(p.save + "/prefs.dat.tmp/x"); },
       O::MainIntact,
       {"prefs.dat.tmp"}},
      {"a stale temporary file that links elsewhere",
       [](const Place& p) {
         std::filesystem::create_symlink(p.elsewhere + "/prefs.dat", p.save + "/prefs.dat.tmp");
       },
       O::MainIntact},
      {"a read-only file", [](const Place& p) { ASSERT_EQ(::chmod(p.main.c_str(), 0400), 0); },
       O::MainIntact},
      {"a read-only folder", [](const Place& p) { ASSERT_EQ(::chmod(p.save.c_str(), 0500), 0); },
       O::WriteFails},
      {"a file the game may not read", [](const Place&) {}, O::Refused, {}, "prefs.dat"},
      {"damaged, and a backup the game may not read",
       [](const Place& p) { WriteFileBytes(p.main, {'m'}); },
       O::Refused,
       {},
       "prefs.dat.bak"},
      {"a folder that cannot be opened",
       [](const Place& p) { ASSERT_EQ(::chmod(p.save.c_str(), 0), 0); }, O::Refused},
      {"a save folder that is a link",
       [](const Place& p) {
         std::filesystem::rename(p.save, p.root / "real");
         std::filesystem::create_symlink(p.root / "real", p.save);
       },
       O::Refused},
      {"a save folder that is a file",
       [](const Place& p) {
         std::filesystem::remove_all(p.save);
         WriteFileBytes(p.save, {'x'});
       },
       O::Refused},
      {"a full disk", [](const Place&) {}, O::WriteFails, {}, nullptr, true},
  };
}

// Puts the save folder on a file system of its own with only a few bytes free (a mount in a
// namespace of this child's own), else caps the size of files this process may write. Either
// way the next write of the save fails as on a full disk.
void FillTheDisk(const Place& p) {
  const Snapshot files = Take(p.save);
  const bool mounted = RunningAsRoot() && ::unshare(CLONE_NEWNS) == 0 &&
                       ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                       ::mount("tmpfs", p.save.c_str(), "tmpfs", 0, "size=16k") == 0;
  if (mounted) {
    for (const auto& [name, entry] : files)
      WriteFileBytes(p.save + "/" + name, {entry.content.begin(), entry.content.end()});
    // Fill what is left with a file of the player's, one block at a time.
    const std::string filler = p.save + "/filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
    const std::vector<char> block(512, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    std::vector<char> byte(1, 'f');
    while (::write(fd, byte.data(), 1) > 0) {
    }
    ::close(fd);
  } else {
    std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of a signal
    const rlimit small{64, 64};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  }
  p.HandToThePlayer();
}

TEST(PrefsDamage, EveryDamageEndsWithTheGoodSaveOrTheBackupAndTheBadFileKeptAside) {
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.what);
    Place place;
    place.Fill();
    damage.apply(place);
    if (::testing::Test::HasFatalFailure())
      return;
    place.HandToThePlayer();
    if (damage.unreadable != nullptr)
      Place::MakeUnreadable(place.save + "/" + damage.unreadable);
    const Snapshot before = Take(place.save);
    std::map<std::string, Entry> aside;
    for (const std::string& name : damage.setAside)
      aside[name] = before.at(name);

    RunInChild([&] {
      if (damage.fullDisk)
        FillTheDisk(place);
      const Snapshot start = Take(place.save);
      if (!DropRootPrivileges())
        return;
      Log log;
      Prefs prefs(place.save, log);
      const PrefMap expected =
          damage.outcome == Outcome::Backup                                        ? Older()
          : damage.outcome == Outcome::Empty || damage.outcome == Outcome::Refused ? PrefMap{}
                                                                                   : Current();
      EXPECT_EQ(prefs.entries(), expected);
      EXPECT_EQ(prefs.loaded() == Loaded::Refused, damage.outcome == Outcome::Refused)
          << prefs.refusal();
      prefs.SetInt("after the damage", 1);
      prefs.Flush();
      const bool fails =
          damage.outcome == Outcome::Refused || damage.outcome == Outcome::WriteFails;
      EXPECT_EQ(prefs.hasUnsavedChanges(), fails);
      EXPECT_EQ(log.ErrorCount() > 0, fails);
      if (damage.fullDisk) {  // the mount is this child's own: look at the folder here
        EXPECT_EQ(Take(place.save), start) << "a failed write changes nothing";
      }
    });
    place.Restore();
    if (damage.fullDisk)
      continue;
    const Snapshot after = Take(place.save);
    if (damage.outcome == Outcome::Refused || damage.outcome == Outcome::WriteFails) {
      EXPECT_EQ(after, before) << "nothing in the folder changed";
      continue;
    }
    PrefMap stored = damage.outcome == Outcome::Backup  ? Older()
                     : damage.outcome == Outcome::Empty ? PrefMap{}
                                                        : Current();
    stored["after the damage"] = 1;
    ASSERT_TRUE(after.contains("prefs.dat"));
    EXPECT_EQ(Decoded(after.at("prefs.dat")), stored);
    for (const auto& [name, entry] : aside) {
      ASSERT_TRUE(after.contains(name + ".corrupt")) << name;
      EXPECT_EQ(after.at(name + ".corrupt"), entry) << name << " kept aside as it was";
    }
    EXPECT_FALSE(after.contains("prefs.dat.tmp"));
    EXPECT_FALSE(after.contains("prefs.dat.bak.tmp"));
    EXPECT_EQ(Take(place.elsewhere).at("prefs.dat").content, Bytes(Elsewhere()))
        << "no link made the game write outside its folder";
  }
}

TEST(PrefsDamage, EverySetAsideCopyIsKeptRoundAfterRound) {
  TempDir dir;
  const std::string main = dir / "prefs.dat", backup = dir / "prefs.dat.bak";
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    const uint8_t tag = static_cast<uint8_t>('0' + round);
    WriteFileBytes(main, {'m', tag});
    WriteFileBytes(backup, {'b', tag});
    Log log;
    Prefs prefs(dir.path(), log);
    EXPECT_EQ(prefs.loaded(), Loaded::Damaged);
    prefs.SetInt("round", round);
    prefs.Flush();
    EXPECT_FALSE(prefs.hasUnsavedChanges());
  }
  for (int round = 1; round <= 3; ++round) {
    const uint8_t tag = static_cast<uint8_t>('0' + round);
    const std::string suffix = round == 1 ? ".corrupt" : ".corrupt." + std::to_string(round);
    EXPECT_EQ(ReadFileBytes(main + suffix), (std::vector<uint8_t>{'m', tag})) << suffix;
    EXPECT_EQ(ReadFileBytes(backup + suffix), (std::vector<uint8_t>{'b', tag})) << suffix;
  }
}

}  // namespace
