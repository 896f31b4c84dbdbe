// The stage loop of the road: chooses the stage to play from the player's stage, loads the map
// scenery of its block of ten, spawns the enemies in rows (or the boss model), starts the
// cannons' aiming, and ends the stage when every enemy is dead (won) or one reaches the end of
// the road (lost). Winning the player's own stage moves it on by one.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routines.h"
#include "engine/SessionState.h"

namespace engine {
class GameObject;
}

namespace mergefort {

class Enemy;
class StageItemData;

class LevelManager : public engine::Component {
 public:
  static inline engine::SceneInstance<LevelManager> instance;
  static inline engine::SessionState<bool> startStage{false};  // a stage is running
  static constexpr float stageDelayTime = 2.0f;

  std::vector<engine::Ref<engine::GameObject>> points;  // spawn points across the road
  std::vector<engine::Ref<Enemy>> enemies;              // the stage's live enemies, spawn order
  engine::Ref<engine::GameObject> mapParent, coinTextParent, bulletParent, vfxParent, bossParent;
  int bornNum = 0;
  int deadNum = 0;
  int kills = 0;  // enemies killed in running stages since the session began; never cleared
  StageItemData* stageData = nullptr;
  engine::Ref<engine::GameObject> mapModel, bossModel;
  int MapId = 0;
  int curLevelId = 0;
  bool PauseLevel = false;
  bool IsBoss = false;

  [[nodiscard]] int LevelID() const { return curLevelId; }

  void Awake() override;  // instance; the anchors and spawn points below its object
  void OnDestroy() override;
  void Update() override;

  void PreLoadMap();
  void LevelStart();
  void LevelStart(bool isIgnoreBoss);
  [[nodiscard]] int GetCurLevelId(bool isIgnoreBoss);
  [[nodiscard]] int GetLoadLevelId(bool& boss) const;
  [[nodiscard]] StageItemData* GetLevelData(int levelId) const;
  [[nodiscard]] static int GetMapId(int levelId);
  [[nodiscard]] bool IsLoadMapModel() const;
  [[nodiscard]] int GetScore(int hp) const;
  void GoLevel(int level);
  void EndLevel(bool sucess);
  void ClearLevel();
  static void PopupSendClickedMethod(int starCount);

  // Removes every entry of `id` from `enemies` (an enemy that dies or leaves the stage); whether
  // the enemy was one of the stage's.
  bool RemoveEnemy(int id);
  // The hit points of a normal enemy of a stage whose base is `cubeBaseLife`.
  [[nodiscard]] static int DrawEnemyHp(int cubeBaseLife);

  // Fields: "points" (paths of the spawn points below this object), "mapParent",
  // "coinTextParent", "bulletParent", "vfxParent", "bossParent" (paths below this object).
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  engine::Routine BeginLevel(bool loadMap);
  engine::Routine LoadMap();
  engine::Routine LoadMapModel();
  engine::Routine GenerateBricks();
  engine::Routine GenerateBossBricks();
  engine::Routine AimEnemy();
  void SpawnRow(int count);
  void JoinBossModel(engine::GameObject& model);
  [[nodiscard]] bool HasLiveEnemy() const;
  void EndEmptyStage();
  void StartRoutine(engine::Routine routine);
  void OfferStageHooks();

  std::vector<std::string> pointPaths_;
  std::string mapParentPath_ = "MapParent", coinTextParentPath_ = "CoinTextParent",
              bulletParentPath_ = "BulletParent", vfxParentPath_ = "VfxParent",
              bossParentPath_ = "BossParent";
  std::string enemyName_;   // "brick_map{MapId}_normal" of the loaded map
  bool spawnOver_ = false;  // the stage's spawning has made everything it will make
};

}  // namespace mergefort
