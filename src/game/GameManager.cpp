// Creation, the start-up sequence and the quest counters.
#include "game/GameManager.h"

#include <memory>

#include "core/CoroutineManager.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/TemplateFields.h"
#include "modules/BoostsShopModule.h"
#include "modules/BuyLevelUpModule.h"
#include "modules/ConfModule.h"
#include "modules/DownGiftModule.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "modules/QuestsModule.h"
#include "modules/ShopItemModule.h"
#include "modules/SignInModule.h"
#include "modules/StageModule.h"
#include "modules/TreasureGiftModule.h"
#include "modules/TurntableModule.h"
#include "player/PlayerInfo.h"
#include "player/PlayerPrefsTool.h"
#include "player/ProfileHooks.h"
#include "services/ads/ADManager.h"
#include "services/ads/VideoResult.h"
#include "services/guide/NewUserGuideView.h"
#include "services/sound/PlaySoundManager.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"

namespace mergefort {

namespace {

using Keys = PlayerPrefsTool;

// The match is exact, including case: "Spin" is found, "spin" is not and gives nullopt.
std::optional<Function> FunctionByName(std::string_view name) {
  if (name == "Spin")
    return Function::Spin;
  if (name == "Boosts")
    return Function::Boosts;
  if (name == "Quests")
    return Function::Quests;
  return std::nullopt;
}

// Turns one list entry into a record. A nullopt result drops that entry alone, after its error has
// been reported to the context, and LoadFields goes on with the next one.
std::optional<FunctionUnLock> ReadFunctionUnLock(const nlohmann::json& entry,
                                                 engine::TemplateContext& context) {
  if (!entry.is_object()) {
    context.Error("FunctionsList: every entry must be an object");
    return std::nullopt;
  }
  FunctionUnLock record;
  std::string function;
  engine::ReadString(entry, "function", &function, context);
  const auto parsed = FunctionByName(function);
  if (!parsed) {
    context.Error("FunctionsList: function \"" + function +
                  "\" is none of \"Spin\", \"Boosts\", \"Quests\"; the entry is left out");
    return std::nullopt;
  }
  record.function = *parsed;
  engine::ReadInt(entry, "unLockLevel", &record.unLockLevel, context);
  engine::ReadBool(entry, "isUnLock", &record.isUnLock, context);
  engine::ReadString(entry, "iconName", &record.iconName, context);
  return record;
}

}  // namespace

// Must run before Awake, which reads both the root path and FunctionsList. Without a
// "FunctionsList" key the present list is kept.
void GameManager::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadString(fields, "UIRoot", &uiRootPath_, context);
  if (!fields.contains("FunctionsList"))
    return;
  const nlohmann::json& list = fields["FunctionsList"];
  if (!list.is_array()) {
    context.Error("FunctionsList: expected an array of entries");
    return;
  }
  // Cleared only once the value is known to be an array, so a value of the wrong kind leaves the
  // earlier entries in place.
  FunctionsList.clear();
  // Entries keep their order and bad ones are skipped: of three entries with an unknown function
  // in the second, the first and third remain.
  for (const nlohmann::json& entry : list) {
    if (auto record = ReadFunctionUnLock(entry, context))
      FunctionsList.push_back(std::move(*record));
  }
}

void GameManager::Awake() {
  RecordVersion();
  Instance.Set(this);
  for (const FunctionUnLock& entry : FunctionsList)
    FunctionsTable.Set(entry);
  if (!uiRootPath_.empty()) {
    // The path is resolved from this object's parent, not from the object itself, so the view root
    // may be a sibling.
    engine::GameObject* scene = gameObject()->parent();
    UIRoot = scene != nullptr ? scene->Find(uiRootPath_) : nullptr;
    if (!UIRoot)
      engine::Engine::Get().log().Error("GameManager: no view root at \"" + uiRootPath_ + "\"");
  }
  // Also reached when the path is empty or leads nowhere; the view manager is then given whatever
  // UIRoot holds, which is null after a failed search.
  Singleton<ViewManager>::GetSingleton().SetRoot(UIRoot.Get());
  // The profile is built below the bootstrap object and marks its functions through this.
  ProfileHooks::functionsTable = [] {
    // Instance is looked up at each call rather than captured, so the hook does not hold on to a
    // manager that has since been destroyed.
    return Instance != nullptr ? &Instance->FunctionsTable : nullptr;
  };
}

// Writes the version and its day stamp together, and only when the stored version is absent or
// different. Later starts of the same version return early, so the stamp keeps the day on which
// that version first ran.
void GameManager::RecordVersion() {
  const std::string version = GameConfig::AppVersion();
  if (PlayerPrefsTool::HasKey(Keys::NowGameVersion_) &&
      PlayerPrefsTool::GetDataForString(Keys::NowGameVersion_, "") == version)
    return;
  PlayerPrefsTool::SaveData(Keys::NowGameVersion_, version);
  PlayerPrefsTool::SaveData(Keys::NowGameVersionTime_,
                            PlayerPrefsTool::DayStamp(GetTimeForScend()));
}

void GameManager::Start() {
  if (NewUserGuideView* guide = NewUserGuideView::Instance)
    guide->InitView();
  // The modules are registered before the start-up routine is launched, so they are in place when
  // that routine initialises the profile.
  RegisterAllDataModules();
  engine::Engine::Get().routines().Start(*this, StartGame());
}

void GameManager::OnDestroy() {
  // The channel tasks run on hosts of their own but work on this object: they go with it.
  static constexpr CoroutineManagerType kChannels[] = {CoroutineManagerType::GameTimer,
                                                       CoroutineManagerType::CreateMergeItem,
                                                       CoroutineManagerType::CheckDragonQueue};
  CoroutineManager::DestroyCoroutine(kChannels);
  EventDispatcher& bus = EventDispatcher::Instance();
  // The handler is built anew from the same object and method as in RegisterAllDataModules, and
  // the two must stay matched. A listener left behind would be called on a destroyed object.
  bus.RemoveListenerTrigger(EventNameList::OnViewVideo,
                            EventHandler::Bind(this, &GameManager::OnViewVideoCallBack));
  bus.RemoveListenerTrigger(EventNameList::OnItemMerge,
                            EventHandler::Bind(this, &GameManager::OnMergeItem));
  Instance.Clear(this);
}

// Adds the two listeners that OnDestroy removes; one added here needs its removal there.
void GameManager::RegisterAllDataModules() {
  Singleton<ModuleManager>::GetSingleton().RegisterGameModules();
  EventDispatcher& bus = EventDispatcher::Instance();
  bus.AddListenerTrigger(EventNameList::OnViewVideo,
                         EventHandler::Bind(this, &GameManager::OnViewVideoCallBack));
  bus.AddListenerTrigger(EventNameList::OnItemMerge,
                         EventHandler::Bind(this, &GameManager::OnMergeItem));
}

// Each co_await hands control back to the engine, so the steps spread over several frames. The
// order matters: the profile is initialised before the main screen opens, and the timers start
// only after both.
engine::Routine GameManager::StartGame() {
  co_await engine::NextFrame();
  InitGameData();
  co_await engine::NextFrame();
  Singleton<ViewManager>::GetSingleton().OpenView(ViewName::MainView);
  co_await engine::NextFrame();
  // Every channel started in this routine is also listed in kChannels in OnDestroy. A new one has
  // to be added there too, or its task would outlive the object it works on.
  CoroutineManager::CreateCoroutine(CoroutineManagerType::GameTimer, YiledGameTimer());
  CoroutineManager::CreateCoroutine(CoroutineManagerType::CreateMergeItem, YieldCreateMergeItem());
  co_await engine::WaitForSeconds(0.1f);
  CoroutineManager::CreateCoroutine(CoroutineManagerType::CheckDragonQueue, YildCheckDragonQueue());
  if (PlaySoundManager* sound = PlaySoundManager::Instance)
    sound->PlayMusic("BGM");
}

void GameManager::InitGameData() {
  Singleton<PlayerInfo>::GetSingleton().Init();
}

// Gives seconds, the unit in which pause and resume times are stored and subtracted. GetTime is a
// thousand times larger for the same moment, so the two must not be mixed.
int64_t GameManager::GetTimeForScend() {
  return engine::Engine::Get().clock().NowSeconds();
}

int64_t GameManager::GetTime() {
  return engine::Engine::Get().clock().NowMs();
}

// Reads the engine's flag and makes no connection, so true does not prove that a server answers.
bool GameManager::CheckNetWork() const {
  return engine::Engine::Get().internetReachable;
}

// OnApplicationPause asks this on resume, before it offers the offline reward.
bool GameManager::MainViewExists() {
  return Singleton<ViewManager>::GetSingleton().GetView(ViewName::MainView) != nullptr;
}

// A missing ad manager counts as no video ready.
bool GameManager::IsVideoAdReady() const {
  const ADManager* ads = ADManager::Instance;
  return ads != nullptr && ads->CheckIsReadyVideoAd();
}

// Reads the live table, so a function unlocked during play counts from the next event on.
bool GameManager::IsFunctionUnLocked(Function function) const {
  return FunctionsTable.IsUnLock(function);
}

bool GameManager::IsGuidePlayed(int id) {
  // The guide steps are stored by id, and the list of steps is in id order from 1.
  return PlayerPrefsTool::IsGuidePlayed(id);
}

void GameManager::OnViewVideoCallBack(const EventData& data) {
  // Every rewarded video counts, whoever asked for it.
  const VideoResult* outcome = data.TryAs<VideoResult>();
  // The null test comes first because the later conditions read through the pointer. Videos
  // watched while the quests are locked are not counted and not made up for later.
  if (outcome == nullptr || outcome->callBack != VideoCallBack::Reward ||
      !IsFunctionUnLocked(Function::Quests))
    return;
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  player.VideoCount(player.VideoCount() + 1);
}

// Adds one for each merge event without looking at its data, and like the video counter it ignores
// merges made while the quests are locked.
void GameManager::OnMergeItem(const EventData&) {
  if (!IsFunctionUnLocked(Function::Quests))
    return;
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  player.MergeCount(player.MergeCount() + 1);
}

}  // namespace mergefort
