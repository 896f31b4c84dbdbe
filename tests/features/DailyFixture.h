// The player the daily features' tests start from: past the guide, every function open (cannon
// level 8), 100000 gold and 40 diamonds, one cannon on the board, on the harness's day; and the
// paths of the menu's pages.
#pragma once

#include <string>
#include <string_view>

#include "platform/SimulatedAdNetwork.h"
#include "player/PlayerPrefsTool.h"
#include "support/Harness.h"

namespace mergefort::testing {

inline constexpr const char* kToday = "y:2026_m:3_d:7";  // the day of kDefaultClock
inline constexpr const char* kSpinPage = "MenuView/scrollView/HolderSpin/TurntableView/";
inline constexpr const char* kQuestsPage = "MenuView/scrollView/HolderQuests/QuestsView/";
// A whole video, from the press to its outcome, with a frame to spare.
inline constexpr double kVideo = SimulatedAdNetwork::kVideoSeconds + 0.5;

inline HarnessOptions DailyPlayer(PrefEntries more = {}, int level = 8, std::string dataDir = {}) {
  PrefEntries prefs =
      GuidePlayed({{"PlayerInfo_ID_", std::string("1")},
                   {"UnLockItemMaxLevel_", level},
                   {"TotalUnLockItemMaxLevel_", level},
                   {"PlayerInfo_Gold_", std::string("100000")},
                   {"PlayerInfo_Diamonds_", 40},
                   {"Player_Cell_Info_", std::string("0;0;0;0;0;1,1,1;0;0;0;0;0;0;0;0;0;0;0;")}});
  for (int id = 4; id <= 8; ++id)
    prefs.emplace_back(PlayerPrefsTool::UserGuideKey(id), engine::PrefValue{1});
  prefs.insert(prefs.end(), more.begin(), more.end());
  HarnessOptions options{.prefs = prefs};
  if (!dataDir.empty())
    options.dataDir = std::move(dataDir);
  return options;
}

// How many times the sound `name` has started in this session.
inline int SoundCount(Harness& h, std::string_view name) {
  int count = 0;
  const nlohmann::json dump = h.Dump();
  for (const auto& sound : dump["sounds"])
    count += sound["name"] == name;
  return count;
}

// The wheel's table with every weight on one row (the others 0) and the ids 1 to 6.
inline std::string TurntableWithAllWeightOn(int id) {
  std::string csv = "id,name,icon,DiamondProbability,VideoProbability,note\n";
  const char* names[] = {"speed", "auto merge", "revenue", "diamonds", "eggs", "damage"};
  for (int row = 1; row <= 6; ++row) {
    const std::string weight = row == id ? "100" : "0";
    csv += std::to_string(row) + "," + names[row - 1] + ",icon_spin_speed," + weight + "," +
           weight + ",\n";
  }
  return csv;
}

}  // namespace mergefort::testing
