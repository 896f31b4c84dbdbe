// The daily quests: each counts one of the profile's two daily counters (merges, videos) up to
// its target. Progress lives in memory and is recounted from the counters; the collected marks
// and the quests already reported complete today are stored.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/GameEnums.h"
#include "config/Quests_Item.h"
#include "core/EventData.h"
#include "modules/DataModule.h"

namespace mergefort {

class QuestsData : public RowData<Quests_Item> {
 public:
  // Reads its progress from the matching counter and its collected mark from the store.
  explicit QuestsData(const Quests_Item* row);

  QuestsType Type;
  std::string Des;  // the row text with every "%d" replaced by the target
  CurrencyType RewardType = CurrencyType::Gold;
  double RewardValue = 0;

  [[nodiscard]] int NowCount() const { return nowCount; }
  // Keeps at most the target; reaching the target posts OnQuestsDataChange with the row id
  // (every time it is set there).
  void NowCount(int value);
  [[nodiscard]] bool IsComplete() const { return nowCount == data->count; }
  [[nodiscard]] bool IsReceive() const;
  void IsReceive(bool value);  // stored; true also posts OnShowQuestsNewIcon with false
  [[nodiscard]] float Progress() const;
  // Collects the reward of a complete quest not yet collected: marked collected first, so that
  // nothing reached from the payment can collect it again, then paid (diamonds truncated to a
  // whole number) and reported ("Mission_GetReward"). False, changing nothing, otherwise.
  bool Receive();

 private:
  int nowCount = 0;
};

// A process-wide list of callbacks told which quests were just recounted.
class QuestsDataChangeEvent {
 public:
  using Callback = std::function<void(const std::vector<QuestsData*>&)>;
  int Add(Callback callback);  // an id for Remove
  void Remove(int id);
  void Invoke(const std::vector<QuestsData*>& quests) const;

 private:
  std::map<int, Callback> callbacks_;  // by id, which is the order they were added
  int nextId_ = 1;
};

class QuestsModule : public DataModule {
 public:
  QuestsModule();  // reads the completed ids, listens to OnQuestsDataChange, loads Quests_Item
  ~QuestsModule() override;
  QuestsModule(const QuestsModule&) = delete;
  QuestsModule& operator=(const QuestsModule&) = delete;
  [[nodiscard]] std::string_view GetName() const override { return DataNames::QuestsData; }

  // Recounts every quest of that type from its counter, tells OnQuestsDataChangeEvent, then
  // CheckQuestsIsComplete. Nothing while no quests module is registered.
  static void OnQuestsDataChange(QuestsType type);
  // The daily reset of the registered module: every quest and both counters back to 0, nothing
  // collected, nothing reported complete.
  static void ResetDailyQuests();
  // Posts OnShowQuestsNewIcon: true while some quest is complete and not collected.
  static void CheckQuestsIsComplete();
  static QuestsDataChangeEvent& OnQuestsDataChangeEvent();

  void OnDataChange(const EventData& id);  // reports a newly completed quest once a day
  void Clear();                            // forgets today's completed quests
  [[nodiscard]] QuestsData* GetDataByID(int id) const;

  std::vector<std::shared_ptr<QuestsData>> listData;
  std::vector<int> listQuestsItem;  // ids reported complete today

 private:
  void StoreCompleted() const;

  std::vector<const Quests_Item*> list;
};

}  // namespace mergefort
