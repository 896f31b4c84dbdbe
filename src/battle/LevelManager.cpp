/*
 * Runs the stages of the road: picks the stage, loads its map, spawns its enemies and decides when
 * it is over. PreLoadMap or LevelStart(bool) sets curLevelId, then BeginLevel fetches the row,
 * starts one of the two spawners and, after a delay, sets startStage and the aiming loop. The
 * spawners raise bornNum and fill enemies; dying enemies raise deadNum and take themselves off the
 * list. Update compares these counts and calls EndLevel, which clears the stage and starts the
 * next or the same one. All the timed work runs as routines owned by this component, so one
 * StopAllOf ends a whole stage.
 */
#include "battle/LevelManager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsEvent.h"
#include "battle/Boss.h"
#include "battle/Enemy.h"
#include "battle/Percent.h"
#include "battle/PoolManager.h"
#include "battle/TechParams.h"
#include "board/MainView.h"
#include "board/StageHooks.h"
#include "config/GameConfig.h"
#include "core/DebugTool.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/TemplateFields.h"
#include "modules/ModuleManager.h"
#include "modules/StageModule.h"
#include "platform/RatingPrompt.h"
#include "player/PlayerInfo.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

engine::GameObject* Instantiate(std::string_view path, engine::GameObject* parent) {
  engine::GameObject* object = engine::Engine::Get().resources().Instantiate(path, parent);
  if (object != nullptr) {
    // Resets the local transform so that the object sits exactly on its parent, whatever pose its
    // template had.
    engine::Transform& t = object->transform();
    t.SetLocalPosition({});
    t.SetLocalScale({1, 1, 1});
    t.SetLocalRotation(engine::Quat::Identity());
  }
  return object;
}

void HideAndDestroy(engine::Ref<engine::GameObject>& ref) {
  if (engine::GameObject* o = ref.Get()) {
    o->SetActive(false);
    o->Destroy();
  }
  // Cleared even if the object was already gone, so that IsLoadMapModel sees that no map is held.
  ref.Reset();
}

// The map's own camera tagged "MainCamera", if it brings one.
engine::Camera* MapCamera(const engine::GameObject& map) {
  for (engine::Camera* camera : map.GetComponentsInChildren<engine::Camera>(true)) {
    if (camera->gameObject()->CompareTag("MainCamera"))
      return camera;
  }
  return nullptr;
}

PlayerInfo& Profile() {
  return Singleton<PlayerInfo>::GetSingleton();
}

int StageRowCount() {
  const StageModule* stages = ModuleManager::GetStageModule();
  return stages != nullptr ? static_cast<int>(stages->itemListData.size()) : 0;
}

}  // namespace

// The object paths must have been read by LoadFields before this runs. A missing spawn point is
// logged and left out, which makes the rows narrower.
void LevelManager::Awake() {
  instance.Set(this);
  OfferStageHooks();
  engine::GameObject* self = gameObject();
  const auto find = [self](const std::string& path) {
    return engine::Ref<engine::GameObject>(path.empty() ? nullptr : self->Find(path));
  };
  mapParent = find(mapParentPath_);
  coinTextParent = find(coinTextParentPath_);
  bulletParent = find(bulletParentPath_);
  vfxParent = find(vfxParentPath_);
  bossParent = find(bossParentPath_);
  for (const std::string& path : pointPaths_) {
    if (engine::GameObject* point = self->Find(path))
      points.emplace_back(point);
    else
      engine::Engine::Get().log().Error("LevelManager: no spawn point " + path);
  }
}

void LevelManager::OnDestroy() {
  // A newer LevelManager may already have taken over the instance and the hooks; then both are
  // left alone. Otherwise the hooks must go, since they capture this object.
  if (instance == this) {
    instance.Clear(this);
    StageHooks::calls = StageHooks::Calls{};
  }
}

// The main screen drives the stage through these; it is built below the battle and cannot name it.
void LevelManager::OfferStageHooks() {
  // The calls are filled by position, so their order here must match the order of the members in
  // Calls.
  StageHooks::calls = StageHooks::Calls{
      [this] { PreLoadMap(); },
      [this] { LevelStart(); },
      [this](int level) { GoLevel(level); },
      [this](bool pause) { PauseLevel = pause; },
      [this] { return LevelID(); },
      [this] { return IsBoss; },
      [this](bool boss) { IsBoss = boss; },
      [this] { return !enemies.empty(); },
  };
}

void LevelManager::Update() {
  if (stageData == nullptr || !startStage)
    return;
  // Checked before the empty-road test, so a stage that reached its full count is won through the
  // normal path.
  if (deadNum >= stageData->Data().cubeNumber) {
    DebugTool::Log("Level Sucess!");
    EndLevel(true);
    return;
  }
  // Between two rows the road may be empty for a while, so emptiness means something only once the
  // spawner has finished.
  if (spawnOver_ && !HasLiveEnemy())
    EndEmptyStage();
}

bool LevelManager::HasLiveEnemy() const {
  // The list can still hold references to destroyed enemies, so its size alone does not tell
  // whether one is alive.
  return std::any_of(enemies.begin(), enemies.end(),
                     [](const engine::Ref<Enemy>& e) { return e.Get() != nullptr; });
}

// Nothing is left on the road, nothing more will come, and the stage has not counted its enemies:
// its row promised more than it could spawn (a boss model holding fewer enemies than the row
// counts, no boss model at all, an enemy the pool could not make). Waiting would hold the road
// still for ever, so the stage ends: won when it killed everything it had, lost when it had
// nothing, which sends a boss stage back behind its boss button.
void LevelManager::EndEmptyStage() {
  // With 3 enemies spawned for a row that counts 5, 3 kills give a win. With none spawned, 0 kills
  // would also equal 0 births, which is why bornNum must be above 0.
  const bool killedAll = bornNum > 0 && deadNum >= bornNum;
  engine::Engine::Get().log().Warning(
      "LevelManager: stage " + std::to_string(curLevelId) + " has no enemy left after " +
      std::to_string(deadNum) + " of " + std::to_string(stageData->Data().cubeNumber) + " kills (" +
      std::to_string(bornNum) + " spawned); it ends as " + (killedAll ? "won" : "lost"));
  EndLevel(killedAll);
}

void LevelManager::StartRoutine(engine::Routine routine) {
  engine::Engine::Get().routines().Start(*this, std::move(routine));
}

void LevelManager::PreLoadMap() {
  curLevelId = GetCurLevelId(false);
  StartRoutine(LoadMap());
}

// Loads no map and picks no stage, so PreLoadMap must have set curLevelId and the map before this
// is called.
void LevelManager::LevelStart() {
  StartRoutine(BeginLevel(false));
}

void LevelManager::LevelStart(bool isIgnoreBoss) {
  curLevelId = GetCurLevelId(isIgnoreBoss);
  // The old routines must stop before the new one starts: AimEnemy loops without end, and a
  // leftover spawner would put its rows into the new stage. Stopping after the start would kill
  // the new routine too.
  engine::Engine::Get().routines().StopAllOf(*this);
  StartRoutine(BeginLevel(true));
}

int LevelManager::GetCurLevelId(bool isIgnoreBoss) {
  // Called even when its result is not used, because it also refreshes IsBoss for the stage
  // reached.
  const int id = GetLoadLevelId(IsBoss);
  return isIgnoreBoss ? Profile().CurMapLevel() : id;
}

int LevelManager::GetLoadLevelId(bool& boss) const {
  const int n = Profile().CurMapLevel();
  const StageItemData* row = GetLevelData(n);
  if (row != nullptr && row->Type == StageItemData::StageType::Boss) {
    boss = true;
    // A boss is not entered directly; the stage before it is played instead. With stage 10 reached
    // and a boss there, this gives 9, and a boss at stage 1 gives 1.
    return n < 2 ? 1 : n - 1;
  }
  boss = false;
  return n;
}

StageItemData* LevelManager::GetLevelData(int levelId) const {
  const int count = StageRowCount();
  // Progress can run past the table, so later stages reuse one row: with 100 rows, stage 100 and
  // above all read id 99.
  if (levelId >= count)
    levelId = count - 1;
  DebugTool::Log("level:" + std::to_string(levelId) + "count:" + std::to_string(count));
  const StageModule* stages = ModuleManager::GetStageModule();
  return stages != nullptr ? stages->GetItemDataByID(levelId) : nullptr;
}

int LevelManager::GetMapId(int levelId) {
  // Ten stages share a map: 1 to 10 give map 1, 11 gives 2 and 50 gives 5. Everything above 50
  // stays on map 5.
  if (levelId <= 50)
    return (levelId - 1) / 10 + 1;
  return 5;
}

bool LevelManager::IsLoadMapModel() const {
  if (!mapModel)
    return true;
  const int a = curLevelId - 1;
  // The first stage of each ten reloads the map even if its number is unchanged, as at stage 61,
  // where map 5 is already in place.
  if (a % 10 == 0)
    return true;
  return GetMapId(curLevelId) != MapId;
}

int LevelManager::GetScore(int hp) const {
  if (stageData == nullptr)
    return 0;
  // The game keeps the product in 32 bits, wrapping as such a product does.
  const auto product = static_cast<int32_t>(static_cast<uint32_t>(hp) *
                                            static_cast<uint32_t>(stageData->Data().lifeRevenue));
  const float p = CurrentTechParam(TechDataType::BonusRate);
  return ApplyPercent(p, static_cast<float>(product));
}

int LevelManager::DrawEnemyHp(int cubeBaseLife) {
  const int b = cubeBaseLife;
  // Spreads the hit points a third either way, in whole numbers: a base of 100 passes the bounds
  // 67 and 133.
  return engine::Engine::Get().random().Range(b - b / 3, b + b / 3);
}

// Overwrites the reached level in the profile, also with a lower one. It then starts exactly that
// stage, boss or not, and the profile must be written first because LevelStart reads it.
void LevelManager::GoLevel(int level) {
  ClearLevel();
  Profile().CurMapLevel(level);
  LevelStart(true);
}

void LevelManager::ClearLevel() {
  // PlayDeathEnd(false) makes each enemy erase itself from enemies, which would break a loop over
  // the list itself, so the loop runs over a copy.
  const std::vector<engine::Ref<Enemy>> copyArray = enemies;
  DebugTool::Log("copyArray.count:" + std::to_string(copyArray.size()));
  for (const engine::Ref<Enemy>& enemy : copyArray) {
    if (Enemy* e = enemy.Get())
      e->PlayDeathEnd(false);
  }
  if (MainView* main = MainView::Instance)
    main->StopAimShoot();
  startStage = false;
  spawnOver_ = false;
  bornNum = deadNum = 0;
  enemies.clear();
}

void LevelManager::EndLevel(bool sucess) {
  ClearLevel();
  if (!sucess) {
    // Comes before the IsBoss test because it recomputes IsBoss. A lost boss stage restarts at the
    // stage before the boss, with IsBoss still true.
    LevelStart(false);
    if (IsBoss)
      if (MainView* main = MainView::Instance)
        main->OnRefreshBossInfo();
    return;
  }
  const int reached = Profile().CurMapLevel();
  // The stage played lies behind the one reached, as when stage 9 is replayed before the boss at
  // 10. Winning it advances nothing and starts the same stage again.
  if (curLevelId != reached) {
    LevelStart(false);
    return;
  }
  // IsBoss still describes the stage just won here; the LevelStart below changes it to fit the
  // next one.
  if (IsBoss)
    RatingPrompt::Show(&LevelManager::PopupSendClickedMethod);
  AnalyticsEvent::SendEvent("Level" + std::to_string(reached) + "_Pass");
  // Written before LevelStart(true), which takes the new stage number from the profile.
  Profile().CurMapLevel(reached + 1);
  LevelStart(true);
}

void LevelManager::PopupSendClickedMethod(int starCount) {
  static constexpr std::array<const char*, 5> kNames{"One", "Two", "Three", "Four", "Five"};
  DebugTool::Log("PopupSendMethod:" + std::to_string(starCount));
  // A count of 3 sends "Three_Star"; a count outside 1 to 5 sends nothing and never reaches the
  // array.
  if (starCount >= 1 && starCount <= 5)
    AnalyticsEvent::SendEvent(std::string(kNames[starCount - 1]) + "_Star");
}

bool LevelManager::RemoveEnemy(int id) {
  bool found = false;
  // Also sweeps out references whose enemy is gone, but only a live enemy with this id makes the
  // result true.
  std::erase_if(enemies, [id, &found](const engine::Ref<Enemy>& e) {
    const Enemy* enemy = e.Get();
    found = found || (enemy != nullptr && enemy->ID == id);
    return enemy == nullptr || enemy->ID == id;
  });
  return found;
}

engine::Routine LevelManager::BeginLevel(bool loadMap) {
  if (loadMap)
    co_await LoadMap();
  // Must be set before a spawner starts, since both read the row from it. If there is no row,
  // nothing spawns and startStage is left as it was.
  stageData = GetLevelData(curLevelId);
  if (stageData == nullptr) {
    engine::Engine::Get().log().Error("LevelManager: no stage row for stage " +
                                      std::to_string(curLevelId));
    co_return;
  }
  MainView* main = MainView::Instance;
  spawnOver_ = false;
  if (stageData->Type == StageItemData::StageType::Boss) {
    if (main != nullptr)
      main->OpenBossLevelTween(curLevelId);
    StartRoutine(GenerateBossBricks());
  } else {
    if (main != nullptr)
      main->OpenStageLevelTween(curLevelId);
    StartRoutine(GenerateBricks());
  }
  // The spawners wait only stageDelayTime, so the first row is on the road before startStage is
  // set. With a row delay of 2 and a stage delay of 1, bricks come after 1 second and the stage
  // counts as running after 3.
  co_await engine::WaitForSeconds(stageData->Data().rowDelayTime + stageDelayTime);
  startStage = true;
  StartRoutine(AimEnemy());
}

engine::Routine LevelManager::LoadMap() {
  if (IsLoadMapModel())
    co_await LoadMapModel();
}

engine::Routine LevelManager::LoadMapModel() {
  HideAndDestroy(mapModel);
  // MapId is kept for the next IsLoadMapModel, and the brick name follows from it: map 2 spawns
  // "brick_map2_normal". SpawnRow needs this name, so a map load must come before the first row.
  MapId = GetMapId(curLevelId);
  enemyName_ = "brick_map" + std::to_string(MapId) + "_normal";
  // Taken before the map is made, so that a camera the map brings along cannot be picked here.
  engine::Camera* mainCamera = engine::Camera::main();
  engine::GameObject* map =
      Instantiate(std::string(GameConfig::ResourcesPath_MapModel) + "Map" + std::to_string(MapId),
                  mapParent.Get());
  mapModel = map;
  if (map != nullptr) {
    if (engine::Camera* own = MapCamera(*map); own != nullptr && own != mainCamera) {
      if (mainCamera != nullptr) {
        // The map's camera serves only as a pose: the main camera takes over its local position
        // and rotation, then the map's own is destroyed.
        mainCamera->transform().SetLocalPosition(own->transform().localPosition());
        mainCamera->transform().SetLocalRotation(own->transform().localRotation());
      }
      own->gameObject()->Destroy();
    }
  }
  // The function awaits nothing, so this statement is what makes it a coroutine that LoadMap can
  // await.
  co_return;
}

engine::Routine LevelManager::GenerateBricks() {
  co_await engine::WaitForSeconds(stageDelayTime);
  while (true) {
    // A pause holds back the next row, but a row delay already running goes on counting.
    co_await engine::WaitUntil([this] { return !PauseLevel; });
    if (stageData == nullptr || bornNum >= stageData->Data().cubeNumber) {
      spawnOver_ = true;
      co_return;
    }
    const Stage_Item& row = stageData->Data();
    const int pointCount = static_cast<int>(points.size());
    int k = engine::Engine::Get().random().Range(row.rowMiniNum, pointCount);
    // Keeps the last row within the stage's total: with 20 enemies in the stage and 18 born, at
    // most 2 more come.
    k = std::min(k, row.cubeNumber - bornNum);
    SpawnRow(k);
    co_await engine::WaitForSeconds(row.rowDelayTime);
  }
}

void LevelManager::SpawnRow(int count) {
  PoolManager* pools = PoolManager::instance;
  if (pools == nullptr || count <= 0)
    return;
  for (int index : ViewTools::GetRandomSequence(static_cast<int>(points.size()), count)) {
    // Counted before the spawn, so the spawner still reaches its end when the pool supplies no
    // enemy for a point.
    ++bornNum;
    engine::Transform* t = pools->poolEnemy->DoSpawn(
        enemyName_, points[static_cast<size_t>(index)].Get(), {}, engine::Quat::Identity());
    Enemy* enemy = t != nullptr ? t->gameObject().GetComponent<Enemy>() : nullptr;
    if (enemy == nullptr)
      continue;
    enemy->ID = bornNum;
    enemy->MoveSpeed = stageData->Data().cubeMoveSpeed;
    enemy->InitHp(DrawEnemyHp(stageData->Data().cubeBaseLife));
    // The score is worked out from the hit points just drawn, so InitHp must come first.
    enemy->Score = GetScore(enemy->HP);
    enemies.emplace_back(enemy);
  }
}

engine::Routine LevelManager::GenerateBossBricks() {
  co_await engine::WaitForSeconds(stageDelayTime);
  HideAndDestroy(bossModel);
  engine::GameObject* model = Instantiate(
      std::string(GameConfig::ResourcesPath_Boss) + std::to_string(stageData->Data().id),
      bossParent.Get());
  bossModel = model;
  // The model's enemies join the stage in the frame they appear on the road. A ball still in
  // flight can hit them from then on, and one that died before joining would be no kill of the
  // stage: with nothing left to count, the stage could never end.
  if (model != nullptr)
    JoinBossModel(*model);
  // Set even if no model could be made, so that Update can end the stage instead of waiting for
  // it.
  spawnOver_ = true;
}

void LevelManager::JoinBossModel(engine::GameObject& model) {
  for (Enemy* enemy : model.GetComponentsInChildren<Enemy>()) {
    ++bornNum;
    enemy->ID = bornNum;
    // Only a Boss takes its hit points from the row; other enemies in the model keep the ones they
    // have, and their score follows from those.
    if (dynamic_cast<Boss*>(enemy) != nullptr)
      enemy->InitHp(stageData->Data().cubeBaseLife);
    enemy->MoveSpeed = stageData->Data().cubeMoveSpeed;
    enemy->Score = GetScore(enemy->HP);
    enemies.emplace_back(enemy);
  }
}

// Asks for aiming again every stageDelayTime while the stage runs and idles while startStage is
// false. It never returns by itself; LevelStart(bool) stops it.
engine::Routine LevelManager::AimEnemy() {
  while (true) {
    co_await engine::WaitUntil([] { return static_cast<bool>(startStage); });
    if (MainView* main = MainView::Instance)
      main->StartAimShoot();
    co_await engine::WaitForSeconds(stageDelayTime);
  }
}

void LevelManager::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  if (auto it = fields.find("points"); it != fields.end()) {
    // Each entry is checked first because converting a non-string would throw. A bad value is
    // reported and leaves the paths as they were.
    if (it->is_array() && std::all_of(it->begin(), it->end(),
                                      [](const nlohmann::json& p) { return p.is_string(); })) {
      pointPaths_ = it->get<std::vector<std::string>>();
    } else {
      context.Error("\"points\" must be an array of object paths");
    }
  }
  engine::ReadString(fields, "mapParent", &mapParentPath_, context);
  engine::ReadString(fields, "coinTextParent", &coinTextParentPath_, context);
  engine::ReadString(fields, "bulletParent", &bulletParentPath_, context);
  engine::ReadString(fields, "vfxParent", &vfxParentPath_, context);
  engine::ReadString(fields, "bossParent", &bossParentPath_, context);
}

}  // namespace mergefort
