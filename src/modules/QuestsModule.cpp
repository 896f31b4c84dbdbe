/*
 * Keeps the daily quests: capped progress, completion and the reward claim. A changed counter
 * enters through OnQuestsDataChange, which recounts the quests of that type, tells the subscribers
 * and refreshes the icon. A quest at its target raises an event with its id, which the module's
 * own listener logs and stores the first time. Claims are stored per quest, apart from that list
 * of completed ids, and ResetDailyQuests clears both.
 */
#include "modules/QuestsModule.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "analytics/AnalyticsEvent.h"
#include "config/ConfigLog.h"
#include "config/ConfigNumbers.h"
#include "config/LocalModelManager.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "modules/ModuleManager.h"
#include "player/PlayerInfo.h"
#include "player/PlayerPrefsTool.h"
#include "player/ProfileHooks.h"

namespace mergefort {

namespace {

// Any type other than Video follows the merge counter, an unknown table value included.
int CounterOf(QuestsType type) {
  const PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  return type == QuestsType::Video ? player.VideoCount() : player.MergeCount();
}

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: it would match at each position and the loop
// would not end.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// Quest 7 gets a key ending in "Id_7_IsReceive"; another shape would lose the claims already
// stored.
std::string ReceiveKey(int id) {
  return std::string(PlayerPrefsTool::PlayerInfo_Quests_Item_) + "Id_" + std::to_string(id) +
         "_IsReceive";
}

}  // namespace

QuestsData::QuestsData(const Quests_Item* row)
    : RowData(row),
      Type(static_cast<QuestsType>(data->type)),
      Des(ReplaceAll(std::string(data->des), "%d", std::to_string(data->count))) {
  if (const auto reward = ParseIntDecimalPair(data->reward)) {
    // The table's type is one above the enum's value: "2;50" gives enum value 1 and an amount of
    // 50.
    RewardType = static_cast<CurrencyType>(reward->first - 1);
    RewardValue = reward->second;
  } else {
    ConfigLog().Warning("Quests_Item id " + std::to_string(data->id) +
                        ": reward is not \"type;amount\"; the quest pays nothing");
  }
  // Picks up the progress already made. It needs Type to be set, and for a quest already at its
  // target it raises the event from inside the constructor.
  NowCount(CounterOf(Type));
}

// The cap makes equality the test for completion: with a target of 5, both 5 and 9 are kept as 5.
// The event is raised on each call at the target, not just the first; OnDataChange drops the
// repeats.
void QuestsData::NowCount(int value) {
  nowCount = std::min(value, data->count);
  if (nowCount == data->count)
    EventDispatcher::Instance().InvokeTrigger(EventNameList::OnQuestsDataChange, data->id);
}

bool QuestsData::IsReceive() const {
  return PlayerPrefsTool::GetDataForBool(ReceiveKey(data->id), false);
}

void QuestsData::IsReceive(bool value) {
  PlayerPrefsTool::SaveData(ReceiveKey(data->id), value);
  // Just a claim sends this; taking the flag back in the daily reset leaves the icon alone.
  if (value)
    EventDispatcher::Instance().InvokeTrigger(EventNameList::OnShowQuestsNewIcon, false);
}

bool QuestsData::Receive() {
  if (!IsComplete() || IsReceive())
    return false;
  // Stored before the payment, so code that reacts to the icon event or the new balance finds the
  // quest claimed and a nested Receive() pays nothing.
  IsReceive(true);
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  // Diamonds are whole, so a fraction is dropped and a negative amount counts as 0. Other currency
  // types go to gold.
  if (RewardType == CurrencyType::Diamonds) {
    // A table amount past what the counter holds would overflow it.
    const int64_t sum = int64_t{player.Diamonds()} +
                        static_cast<int64_t>(std::clamp(RewardValue, 0.0, double{INT32_MAX}));
    // 2147483600 diamonds plus 100 stop at 2147483647.
    player.Diamonds(static_cast<int>(std::min<int64_t>(sum, INT32_MAX)));
  } else
    player.Gold(player.Gold() + RewardValue);
  AnalyticsEvent::SendEventByID("Mission_GetReward", std::to_string(data->id));
  return true;
}

// A target of 0 reads as no progress instead of dividing by zero; 3 of 4 gives 0.75.
float QuestsData::Progress() const {
  return data->count != 0 ? static_cast<float>(nowCount) / static_cast<float>(data->count) : 0.0f;
}

// Ids count up and are not handed out again after a Remove, so an old id cannot take away a newer
// subscription.
int QuestsDataChangeEvent::Add(Callback callback) {
  const int id = nextId_++;
  callbacks_.emplace(id, std::move(callback));
  return id;
}

void QuestsDataChangeEvent::Remove(int id) {
  callbacks_.erase(id);
}

void QuestsDataChangeEvent::Invoke(const std::vector<QuestsData*>& quests) const {
  // A callback may remove itself or others; call the ones there were when this began.
  const auto snapshot = callbacks_;
  // A callback removed during this round is still called in it, so what it captures must live
  // until Invoke returns.
  for (const auto& [id, callback] : snapshot)
    callback(quests);
}

QuestsModule::QuestsModule() {
  const std::string stored =
      PlayerPrefsTool::GetDataForString(PlayerPrefsTool::PlayerInfo_QuestsCompleteID_, "");
  size_t start = 0;
  while (start <= stored.size()) {
    // "3;7;" splits into "3", "7" and an empty tail, which is skipped. Without a further ";" the
    // end becomes the text's size, and the next start lies past it and ends the loop.
    const size_t end = std::min(stored.find(';', start), stored.size());
    const std::string_view part(stored.data() + start, end - start);
    if (!part.empty()) {
      if (const auto id = ParseInteger(part))
        listQuestsItem.push_back(*id);
      else
        ConfigLog().Warning("PlayerInfo_QuestsCompleteID_: \"" + std::string(part) +
                            "\" is not a quest id; left out");
    }
    start = end + 1;
  }
  // Placed between the stored ids and the quests: building a finished quest raises this event,
  // which would go unheard without the listener, and would be logged again if the ids were not yet
  // known.
  EventDispatcher::Instance().AddListenerTrigger(
      EventNameList::OnQuestsDataChange, EventHandler::Bind(this, &QuestsModule::OnDataChange));
  list =
      Singleton<LocalModelManager>::GetSingleton().GetQuests_ItemModelInstance().GetAllElements();
  listData = WrapRows<QuestsData>(list);
  // The profile is built below the quests. Both calls work on the registered module, and do
  // nothing while there is none, so they can stay for the session.
  ProfileHooks::questsCounterChanged = &QuestsModule::OnQuestsDataChange;
  ProfileHooks::resetQuests = &QuestsModule::ResetDailyQuests;
}

QuestsModule::~QuestsModule() {
  // The bus may outlive the module (tests drop modules by hand); a listener on freed memory
  // must not stay behind.
  EventDispatcher::Instance().RemoveListenerTrigger(
      EventNameList::OnQuestsDataChange, EventHandler::Bind(this, &QuestsModule::OnDataChange));
}

void QuestsModule::OnQuestsDataChange(QuestsType type) {
  QuestsModule* module = ModuleManager::GetQuestsModule();
  if (module == nullptr)
    return;
  std::vector<QuestsData*> recounted;
  const int counter = CounterOf(type);
  for (const auto& quest : module->listData) {
    if (quest->Type != type)
      continue;
    quest->NowCount(counter);
    recounted.push_back(quest.get());
  }
  // Sent once all quests of the type are recounted, so a subscriber does not see a mix of old and
  // new counts. The list may be empty, and its pointers still belong to the module.
  OnQuestsDataChangeEvent().Invoke(recounted);
  CheckQuestsIsComplete();
}

void QuestsModule::ResetDailyQuests() {
  QuestsModule* module = ModuleManager::GetQuestsModule();
  if (module == nullptr)
    return;
  // The two counters are reset per quest, so only while the table has at least one.
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  for (const auto& quest : module->listData) {
    player.VideoCount(0);
    player.MergeCount(0);
    quest->NowCount(0);
    quest->IsReceive(false);
  }
  // Comes after the loop, so an id reported while a quest is being reset is dropped too. With the
  // list empty, each quest can be logged as complete again.
  module->Clear();
}

// Sends the answer on each call, changed or not; without a registered module it is false.
void QuestsModule::CheckQuestsIsComplete() {
  bool waiting = false;
  if (const QuestsModule* module = ModuleManager::GetQuestsModule()) {
    waiting = std::any_of(module->listData.begin(), module->listData.end(),
                          [](const auto& q) { return q->IsComplete() && !q->IsReceive(); });
  }
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnShowQuestsNewIcon, waiting);
}

// Lives apart from the module, so subscribers can join before it is registered and stay when it is
// replaced.
QuestsDataChangeEvent& QuestsModule::OnQuestsDataChangeEvent() {
  return Singleton<QuestsDataChangeEvent>::GetSingleton();
}

// The list acts as a set: an id already in it returns early, or each further count past the target
// would log the completion again.
void QuestsModule::OnDataChange(const EventData& id) {
  const int questId = id.As<int>();
  if (std::find(listQuestsItem.begin(), listQuestsItem.end(), questId) != listQuestsItem.end())
    return;
  AnalyticsEvent::SendEventByID("Mission_Complished", std::to_string(questId));
  listQuestsItem.push_back(questId);
  StoreCompleted();
}

void QuestsModule::Clear() {
  listQuestsItem.clear();
  StoreCompleted();
}

QuestsData* QuestsModule::GetDataByID(int id) const {
  return FindFirst(listData, [id](const QuestsData& q) { return q.Data().id == id; });
}

// Writes the whole list anew in the form the constructor splits, a ";" behind each id.
void QuestsModule::StoreCompleted() const {
  std::string text;
  for (int id : listQuestsItem)
    text += std::to_string(id) + ";";
  PlayerPrefsTool::SaveData(PlayerPrefsTool::PlayerInfo_QuestsCompleteID_, text);
}

}  // namespace mergefort
