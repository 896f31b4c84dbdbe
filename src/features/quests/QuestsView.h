// The quests page of the menu screen: one line (QuestsItem, made from Prefab/UI/UIItem/QuestsItem
// and reused) for every quest of today not yet collected, in table order, in a list that scrolls
// up and down, and an all-done panel once every quest is collected. A collected quest's reward is
// announced by the reward dialog, whose button flies the currency in.
//
// Template (below the page object): "btnClose", "scrollView" (a ScrollView with a Panel) with the
// grid "scrollView/grid", and "groupAllDone".
#pragma once

#include <optional>
#include <vector>

#include "core/EventData.h"
#include "engine/Ref.h"
#include "features/menu/MenuViewBase.h"

namespace engine {
class GameObject;
class ScrollView;
}  // namespace engine

namespace mergefort {

class QuestsData;
class QuestsItem;

class QuestsView : public MenuViewBase {
 public:
  std::vector<engine::Ref<QuestsItem>> listItem;  // every line made, shown or not

  [[nodiscard]] MenuViewType ViewType() const override { return MenuViewType::Quests; }
  [[nodiscard]] std::optional<Function> UnlockFunction() const override { return Function::Quests; }

  void InitView(MenuView& menu) override;
  void RegisterEvent() override;  // the close button and, for the menu's life, the quest events
  void CancelEvent() override;
  void Open() override;  // rebuilds the list

  void OnRefreshQuestsList(const EventData& data = {});  // the rebuild
  void OnQuestsDataChange(const std::vector<QuestsData*>& quests);
  void OnReceiveQuestsReward(const EventData& data);

  [[nodiscard]] std::vector<QuestsItem*> ShownLines() const;
  [[nodiscard]] bool allDoneShown() const;

 private:
  QuestsItem* LineAt(size_t index);

  engine::Ref<engine::ScrollView> scrollView;
  engine::Ref<engine::GameObject> grid, groupAllDone;
  std::optional<int> questsChangeId_;
  bool listening_ = false;
};

}  // namespace mergefort
