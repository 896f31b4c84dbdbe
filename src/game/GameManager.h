// The one scene object that starts the game and keeps its clock.
//
// Creation records the installed version, makes the object GameManager::Instance, builds the
// table of unlockable functions and hands the view root on. The start registers the data modules
// and then, a frame apart each: loads the profile, opens the main screen, starts the one-second
// game timer and the idle drop timer; 0.1 s later the 0.2 s egg-queue check and the music. Every
// frame it runs the gold-counter animation and the piece flight, opens the quit dialog on the
// back key and posts the time since the last touch. It owns pause, resume and quit, and the two
// offers that need a ready video: the shop's video reward and the treasure chest.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/FunctionTable.h"
#include "config/GameConfig.h"
#include "config/GameEnums.h"
#include "core/EventData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routines.h"
#include "engine/SessionState.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace mergefort {

class GameManager : public engine::Component {
 public:
  static inline engine::SceneInstance<GameManager> Instance;
  static inline engine::SessionState<bool> isEvolutioning{false};  // an evolution is playing
  static inline engine::SessionState<bool> isItemLevelUping{
      false};  // the merge level-up dialog shows

  // Scene data (template fields, see data/Prefab/README.md).
  engine::Ref<engine::GameObject> UIRoot;     // the parent of every view
  std::vector<FunctionUnLock> FunctionsList;  // the unlockable functions

  // Built from FunctionsList at creation, in its order, a later entry of a function replacing an
  // earlier one; the profile sets isUnLock.
  FunctionTable FunctionsTable;
  int nowDragindex = -1;  // a drag starts only while -1; each drop sets it back
  int GameStartTime = 0;  // game-timer ticks since it started
  int checkVideoRrwardTime = 0;
  int videoRewardCd = 0;  // the shop's video-reward cool-down, seconds
  bool isVideoReward = false;
  int TreasureRewardCD = GameConfig::TreasureRewardStartCD;  // to the next chest offer, seconds
  bool isTreasureReward = false;
  int64_t pauseTime = 0;  // Unix seconds of the last pause
  int64_t backTime = 0;   // and of the last resume
  float touchTime = 0;    // seconds since the screen was last touched

  void Awake() override;  // creation
  void Start() override;  // the start-up sequence
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;
  // Keys "UIRoot" (path of the view root from the scene's top object) and "FunctionsList"
  // ([{function: "Spin"|"Boosts"|"Quests", unLockLevel, isUnLock, iconName}]).
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

  engine::Routine StartGame();
  void InitGameData();  // PlayerInfo.Init
  // Registers the data modules in their fixed order and the two listeners kept for the run.
  void RegisterAllDataModules();
  void Register() { RegisterAllDataModules(); }
  engine::Routine YiledGameTimer();        // one tick a second, the first one at once
  engine::Routine YieldCreateMergeItem();  // the idle drop timer
  engine::Routine YildCheckDragonQueue();  // every 0.2 s

  // Runs the counter on `label` from startGold to maxGold over 0.3 s; replaces a running one.
  void OnGoldLabelAni(engine::Label* label, double startGold, double addGold, double maxGold);
  // Flies `node` to the local position `point`, then runs `callBack` (none is fine). A new flight
  // replaces a running one, whose completion then never runs.
  void PlayMergeItemMoveTween(engine::GameObject* node, engine::Vec3 point,
                              std::function<void()> callBack);

  // The engine clock's UTC time in Unix seconds and milliseconds.
  [[nodiscard]] static int64_t GetTimeForScend();
  [[nodiscard]] static int64_t GetTime();
  [[nodiscard]] bool CheckNetWork() const;  // the device reports internet reachability

  void CheckVideoReward();     // every 5th tick: is the shop's video reward on offer?
  void CheckTreasureReward();  // while the chest count-down is 0: show the chest?
  void OnViewVideoCallBack(const EventData& data);  // counts rewarded videos for the quests
  void OnMergeItem(const EventData& data);          // counts merges for the quests

  [[nodiscard]] bool isGoldAnimating() const { return isGoldAni; }
  [[nodiscard]] bool isFlying() const { return isTransformMove; }

 private:
  void RecordVersion();
  void StepGoldAnimation(float dt);
  void StepFlight(float dt);
  void ReportTouch(float dt);
  void DrainBoostsOnResume(int64_t awaySeconds);
  [[nodiscard]] bool IsFunctionUnLocked(Function function) const;
  [[nodiscard]] static bool IsGuidePlayed(int id);

  [[nodiscard]] static bool MainViewExists();
  [[nodiscard]] bool IsVideoAdReady() const;

  std::string uiRootPath_;

  engine::Ref<engine::Label> lblGold;
  double goldValue = 0;
  double addGold = 0;
  double maxGold = 0;
  bool isGoldAni = false;

  engine::Ref<engine::GameObject> moveTransform;
  engine::Vec3 movePoint{};
  bool isTransformMove = false;
  std::function<void()> moveCallBack;
};

}  // namespace mergefort
