// The battle on the real game scene: a harness with the stage loop started by hand (as the main
// screen will), a gold layer for the flying coins, fixture tables when a test needs its own
// stages or tech levels, and short cuts to the stage, the purse and the pools.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/tables/TableBuild.h"
#include "battle/BattleLinks.h"
#include "battle/Enemy.h"
#include "battle/LevelManager.h"
#include "battle/PoolManager.h"
#include "config/ConfigNumbers.h"
#include "engine/GameObject.h"
#include "support/Harness.h"

namespace mergefort::testing {

// The shipped data with some table sources replaced: {"Stage_Item": "id,type,...\n1,0,..."}.
class FixtureData {
 public:
  explicit FixtureData(const std::map<std::string, std::string>& tables) {
    namespace fs = std::filesystem;
    fs::copy(MERGEFORT_DEFAULT_DATA_DIR, dir_.path() / "data", fs::copy_options::recursive);
    const fs::path sources = dir_.path() / "tables";
    fs::copy(fs::path(MERGEFORT_SOURCE_DATA_DIR) / "tables", sources, fs::copy_options::recursive);
    for (const auto& [name, csv] : tables)
      std::ofstream(sources / (name + ".csv"), std::ios::trunc) << csv;
    std::ostringstream out, err;
    if (BuildTables(sources.string(), (dir_.path() / "data" / "Pack" / "ExcelData").string(), out,
                    err) != 0)
      ADD_FAILURE() << "fixture tables: " << err.str();
  }
  std::string dataDir() const { return (dir_.path() / "data").string(); }

 private:
  TempDir dir_;
};

inline constexpr const char* kStageHeader =
    "id,type,cubeBaseLife,lifeRevenue,cubeNumber,rowMiniNum,rowDelayTime,cubeMoveSpeed\n";

class BattleGame {
 public:
  explicit BattleGame(HarnessOptions options = {}) : h(std::move(options)) { AddGoldLayer(); }

  Harness h;

  LevelManager& Stage() { return *LevelManager::instance; }
  PoolManager& Pools() { return *PoolManager::instance; }

  // What the main screen does when it opens with the guide already past its step 3.
  void StartLoop() {
    Stage().PreLoadMap();
    h.Step(2);
    Stage().LevelStart();
  }
  // Steps until the stage runs (its enemies spawned and the cannons told to aim).
  void WaitForRunningStage(double limitSeconds = 20) {
    for (double t = 0; t < limitSeconds && !LevelManager::startStage; t += 1.0 / 30)
      h.Step();
    ASSERT_TRUE(LevelManager::startStage) << "no stage started within " << limitSeconds << " s";
  }
  // Kills every live enemy of the stage with one hit each.
  void KillAll() {
    const auto copy = Stage().enemies;
    for (const auto& ref : copy) {
      if (Enemy* e = ref.Get())
        e->MeetHit(e->HP, false);
    }
  }
  // Plays the running stage to its win: kills each row as it arrives.
  void WinStage(double limitSeconds = 60) {
    const int level = Stage().LevelID();
    const int reached = BattleLinks::CurMapLevel();
    for (double t = 0; t < limitSeconds; t += 1.0 / 30) {
      KillAll();
      h.Step();
      if (!LevelManager::startStage || Stage().LevelID() != level ||
          BattleLinks::CurMapLevel() != reached)
        return;
    }
    ADD_FAILURE() << "stage " << level << " was not won within " << limitSeconds << " s";
  }

  double Gold() {
    return ParseDecimal(h.engine().prefs().GetString("PlayerInfo_Gold_")).value_or(0);
  }
  void SetInt(std::string_view key, int value) { h.engine().prefs().SetInt(key, value); }

  engine::GameObject* goldLayer = nullptr;
  engine::GameObject* goldPoint = nullptr;

 private:
  // The main screen's gold layer and the point on the counter the coins fly to.
  void AddGoldLayer() {
    engine::GameObject* ui = h.engine().root().Find("Game/UI Root");
    goldLayer = engine::GameObject::Create("GoldParent", ui);
    goldPoint = engine::GameObject::Create("GPoint", ui);
    goldPoint->transform().localPosition = {80, 40, 0};
  }
};

}  // namespace mergefort::testing
