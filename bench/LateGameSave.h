// A late-game save for the benchmarks of busy play: player level 14, a full runway of level 8 and
// 9 cannons on stage 60, whose rows of blocks keep the road full, the new-user guide done. It is
// written key by key, not recorded from a run, so that it stays the same whatever the balance does,
// into a scratch folder in a memory file system where there is one (so that saving costs what the
// game does, not what the disk does), and handed out as a fresh copy for each run.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "engine/Prefs.h"

class LateGameSave {
 public:
  static constexpr int64_t kClockMs = 1772884800000;  // 2026-03-07T12:00:00Z
  // The runway's five cells hold the best cannons; the merge cells some on their way up.
  static constexpr const char* kBoard =
      "1,9,1;1,9,1;1,8,1;1,8,1;1,8,1;1,7,0;1,6,0;0;1,5,0;0;0;0;0;0;0;0;0;";

  LateGameSave() {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (base / "mergefort-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      return;
    root_ = pattern;
    std::filesystem::create_directory(root_ / "save", ec);
    Write((root_ / "save").string());
  }
  ~LateGameSave() {
    std::error_code ec;
    if (!root_.empty())
      std::filesystem::remove_all(root_, ec);
  }
  LateGameSave(const LateGameSave&) = delete;
  LateGameSave& operator=(const LateGameSave&) = delete;

  bool ok() const { return !root_.empty(); }
  // A folder holding the save as written, whatever an earlier run made of the last copy.
  std::string FreshCopy() const {
    const std::filesystem::path run = root_ / "run";
    std::error_code ec;
    std::filesystem::remove_all(run, ec);
    std::filesystem::copy(root_ / "save", run, ec);
    return run.string();
  }

 private:
  static void Write(const std::string& dir) {
    engine::Log log;
    engine::Prefs prefs(dir, log);
    prefs.SetString("PlayerInfo_ID_", "1772884800000");
    prefs.SetInt("PlayerInfo_Level_", 14);
    prefs.SetString("PlayerInfo_NowLevelExp_", "100");
    prefs.SetString("PlayerInfo_Gold_", "250000");
    prefs.SetInt("PlayerInfo_Diamonds_", 40);
    prefs.SetInt("UnLockItemMaxLevel_", 14);
    prefs.SetInt("TotalUnLockItemMaxLevel_", 14);
    prefs.SetInt("PlayerInfo_CurMapLevel_", 60);
    prefs.SetString("Player_Cell_Info_", kBoard);
    for (int step = 1; step <= 8; ++step)
      prefs.SetInt("UserGuide_ID_" + std::to_string(step), 1);
    prefs.Flush();
  }

  std::filesystem::path root_;
};
