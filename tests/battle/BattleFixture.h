// The battle on the real game scene: a harness with the stage loop started by hand (as the main
// screen will), a gold layer for the flying coins, fixture tables when a test needs its own
// stages or tech levels, and short cuts to the stage, the purse and the pools.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "analytics/AnalyticsEvent.h"
#include "battle/Enemy.h"
#include "battle/LevelManager.h"
#include "battle/MergeItemController.h"
#include "battle/MergeItemShooter.h"
#include "battle/PoolManager.h"
#include "board/MainView.h"
#include "config/ConfigNumbers.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "modules/MergeItemModule.h"
#include "player/PlayerInfo.h"
#include "support/FixtureTables.h"
#include "support/Harness.h"

namespace mergefort::testing {

// Whether the analytics facade recorded an event of this name.
inline bool SentEvent(std::string_view name) {
  for (const AnalyticsCall& call : AnalyticsEvent::RecordedCalls()) {
    if (call.name == name)
      return true;
  }
  return false;
}

// The analytics name of a stage's end: "Level20_Pass".
inline std::string StageEndEvent(int stage, std::string_view end) {
  return "Level" + std::to_string(stage) + "_" + std::string(end);
}

// The `n`-th boss stage (from 1) of the fixture tables.
inline int BossStage(int n) {
  const FixtureTable stages("Stage_Item");
  for (int id = 1; id <= stages.rows(); ++id) {
    if (stages.Int(id, "type") == 1 && --n == 0)
      return id;
  }
  ADD_FAILURE() << "the fixture tables have too few boss stages";
  return 1;
}

inline constexpr const char* kStageHeader =
    "id,type,cubeBaseLife,lifeRevenue,cubeNumber,rowMiniNum,rowDelayTime,cubeMoveSpeed\n";

class BattleGame {
 public:
  // Boots past the start-up sequence, so that the profile holds its first values.
  explicit BattleGame(HarnessOptions options = {}) : h(std::move(options)) {
    h.Step(3);
    FindGoldLayer();
  }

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
    const int reached = Reached();
    for (double t = 0; t < limitSeconds; t += 1.0 / 30) {
      KillAll();
      h.Step();
      if (!LevelManager::startStage || Stage().LevelID() != level || Reached() != reached)
        return;
    }
    ADD_FAILURE() << "stage " << level << " was not won within " << limitSeconds << " s";
  }

  // A board piece with a cannon model that has `muzzles` muzzle points, standing at `at`, with
  // the battle's aiming on the piece and the shooter on its model.
  struct Cannon {
    engine::GameObject* piece;
    MergeItemController* controller;
    MergeItemShooter* shooter;
  };
  Cannon AddCannon(engine::Vec3 at, const MergeItemData& row, int muzzles = 1) {
    engine::GameObject* piece = engine::GameObject::Create("MergeItem", &h.engine().root());
    piece->transform().SetLocalPosition(at);
    auto* controller = piece->AddComponent<MergeItemController>();
    engine::GameObject* model = engine::GameObject::Create("model", piece);
    for (int i = 0; i < muzzles; ++i) {
      engine::GameObject* muzzle = engine::GameObject::Create("firePos", model);
      muzzle->transform().SetLocalPosition(
          {1.2f * static_cast<float>(i) - 0.6f * (muzzles - 1), 0, 1.5f});
    }
    auto* shooter = model->AddComponent<MergeItemShooter>();
    shooter->InitData(row);
    return {piece, controller, shooter};
  }
  // A cannon row of `attack`, firing every `rate` seconds at the first level's launch speed.
  // The row is kept for the rest of the program, as the game keeps its tables' rows.
  static MergeItemData CannonRow(int level, int attack, float rate = 1) {
    static std::deque<MergeItem_Item> kept;
    MergeItem_Item& row = kept.emplace_back();
    row.id = row.level = level;
    row.attack = attack;
    row.attackFrequency = rate;
    row.attackSpeed = 910;
    return MergeItemData(&row);
  }

  static int Reached() { return Singleton<PlayerInfo>::GetSingleton().CurMapLevel(); }

  double Gold() {
    return ParseDecimal(h.engine().prefs().GetString("PlayerInfo_Gold_")).value_or(0);
  }
  void SetInt(std::string_view key, int value) { h.engine().prefs().SetInt(key, value); }

  engine::GameObject* goldLayer = nullptr;
  engine::GameObject* goldPoint = nullptr;

 private:
  // The main screen's gold layer and the point on the counter the coins fly to; a stand-in pair
  // when the main screen has not opened.
  void FindGoldLayer() {
    if (MainView* view = MainView::Instance; view != nullptr && view->GoldParent() != nullptr) {
      goldLayer = view->GoldParent();
      goldPoint = view->GoldPoint();
      return;
    }
    engine::GameObject* ui = h.engine().root().Find("Game/UI Root");
    goldLayer = engine::GameObject::Create("GoldParent", ui);
    goldPoint = engine::GameObject::Create("GPoint", ui);
    goldPoint->transform().SetLocalPosition({80, 40, 0});
  }
};

}  // namespace mergefort::testing
