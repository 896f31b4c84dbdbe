/*
 * Keeps a pool of quest lines in step with the quest module's list. A rebuild empties and hides
 * the pooled lines, then fills them from the front with the uncollected quests, making a line
 * where the pool runs short. A data change takes a lighter path and refreshes the matching line in
 * place. A press on a line comes back as two events, answered here by the reward notice and by a
 * rebuild. RegisterEvent and CancelEvent work as a pair, with listening_ as the guard.
 */
#include "features/quests/QuestsView.h"

#include <string>

#include "config/GameConfig.h"
#include "core/EventDispatcher.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Grid.h"
#include "engine/Resources.h"
#include "engine/ScrollView.h"
#include "features/menu/MenuView.h"
#include "features/quests/QuestsItem.h"
#include "features/rewards/RewardView.h"
#include "modules/ModuleManager.h"
#include "modules/QuestsModule.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

constexpr const char* kLineTemplate = "QuestsItem";

}  // namespace

void QuestsView::InitView(MenuView& menu) {
  const engine::GameObject& root = *gameObject();
  scrollView = root.FindComponent<engine::ScrollView>("scrollView");
  grid = root.Find("scrollView/grid");
  groupAllDone = root.Find("groupAllDone");
  if (!scrollView || !grid || !groupAllDone)
    engine::Engine::Get().log().Error("QuestsView: the template lacks a part");
  MenuViewBase::InitView(menu);
  // Filled now, so that the page shows its quests beside another one while the strip is dragged.
  OnRefreshQuestsList();
}

void QuestsView::RegisterEvent() {
  MenuViewBase::RegisterEvent();
  EventDispatcher& events = EventDispatcher::Instance();
  events.AddListenerTrigger(EventNameList::OnReceiveQuestsReward,
                            EventHandler::Bind(this, &QuestsView::OnReceiveQuestsReward));
  events.AddListenerTrigger(EventNameList::OnRefreshQuestsList,
                            EventHandler::Bind(this, &QuestsView::OnRefreshQuestsList));
  // The handler captures a Ref and resolves it at call time, so a change that arrives once the
  // page is gone is dropped instead of reaching a dead object.
  engine::Ref<QuestsView> self(this);
  questsChangeId_ =
      QuestsModule::OnQuestsDataChangeEvent().Add([self](const std::vector<QuestsData*>& quests) {
        if (QuestsView* page = self.Get())
          page->OnQuestsDataChange(quests);
      });
  listening_ = true;
}

void QuestsView::CancelEvent() {
  // A cancel without a registration, or a second one in a row, does nothing.
  if (!listening_)
    return;
  listening_ = false;
  EventDispatcher& events = EventDispatcher::Instance();
  // The two triggers are removed by binding the same object and method again, while the module's
  // event is removed by the id that Add returned.
  events.RemoveListenerTrigger(EventNameList::OnReceiveQuestsReward,
                               EventHandler::Bind(this, &QuestsView::OnReceiveQuestsReward));
  events.RemoveListenerTrigger(EventNameList::OnRefreshQuestsList,
                               EventHandler::Bind(this, &QuestsView::OnRefreshQuestsList));
  if (questsChangeId_)
    QuestsModule::OnQuestsDataChangeEvent().Remove(*questsChangeId_);
  questsChangeId_.reset();
}

void QuestsView::Open() {
  MenuViewBase::Open();
  OnRefreshQuestsList();
}

// Returns the line for a slot: the pooled one, switched on again, or a new one if the slot is
// empty or its line was destroyed. Null means that the template could not be made or carries no
// QuestsItem; the pool is then left as it was.
QuestsItem* QuestsView::LineAt(size_t index) {
  if (index < listItem.size() && listItem[index]) {
    listItem[index]->gameObject()->SetActive(true);
    return listItem[index].Get();
  }
  const std::string path = std::string(GameConfig::ResourcesPath_UIItem) + kLineTemplate;
  engine::GameObject* made = engine::Engine::Get().resources().Instantiate(path, grid.Get());
  auto* line = made != nullptr ? made->GetComponent<QuestsItem>() : nullptr;
  if (line == nullptr) {
    engine::Engine::Get().log().Error("QuestsView: no quest line " + path);
    // An object made without the component would otherwise stay behind in the grid.
    engine::Destroy(made);
    return nullptr;
  }
  made->SetName(std::string(kLineTemplate) + std::to_string(index + 1));
  engine::Ref<QuestsItem> item(line);
  // Bound once per line. The press reads whichever quest the line holds at that moment, so reusing
  // the line for another quest needs no new binding.
  BindButton(line->rewardButton(), [item] {
    if (QuestsItem* shown = item.Get())
      shown->OnBtnRewardClick();
  });
  // The pool grows but does not shrink: with two lines, index 2 gives size 3, while refilling a
  // lost line at index 0 keeps size 2.
  listItem.resize(std::max(listItem.size(), index + 1));
  listItem[index] = line;
  return line;
}

void QuestsView::OnRefreshQuestsList(const EventData&) {
  // Emptying the whole pool first keeps surplus lines out of sight. When three quests become two,
  // the third line stays hidden and without a quest, so ShownLines and OnQuestsDataChange pass
  // over it.
  for (const auto& line : listItem) {
    if (line) {
      line->Refresh(nullptr);
      line->gameObject()->SetActive(false);
    }
  }
  size_t shown = 0;
  if (const QuestsModule* module = ModuleManager::GetQuestsModule(); module != nullptr && grid) {
    for (const auto& quest : module->listData) {
      if (quest->IsReceive())
        continue;
      // The counter follows filled lines, not quests visited. If the first of three quests is
      // collected, the second takes slot 0 and the third slot 1. A failed line does not advance
      // it, so the next quest tries the same slot.
      if (QuestsItem* line = LineAt(shown)) {
        line->Refresh(quest.get());
        ++shown;
      }
    }
  }
  // The layout comes last, once it is settled which lines are active.
  if (grid) {
    if (auto* layout = grid->GetComponent<engine::Grid>())
      layout->Reposition();
  }
  if (groupAllDone)
    groupAllDone->SetActive(shown == 0);
}

// Compares quest ids rather than pointers, and neither adds nor hides lines. A changed quest that
// has no line is passed over until the next rebuild.
void QuestsView::OnQuestsDataChange(const std::vector<QuestsData*>& quests) {
  for (QuestsData* quest : quests) {
    for (const auto& line : listItem) {
      if (line && line->quest != nullptr && line->quest->Data().id == quest->Data().id)
        line->Refresh(quest);
    }
  }
}

void QuestsView::OnReceiveQuestsReward(const EventData& data) {
  QuestsData* const* quest = data.TryAs<QuestsData*>();
  if (quest == nullptr || *quest == nullptr)
    return;
  // Type and amount are read now, so the notice's action, which runs on a later press, holds no
  // pointer to the quest.
  const bool gold = (*quest)->RewardType == CurrencyType::Gold;
  const double amount = (*quest)->RewardValue;
  const std::string text = "+" + (gold ? ViewTools::GoldToString(amount, "F1")
                                       : std::to_string(static_cast<int64_t>(amount)));
  engine::Ref<QuestsView> self(this);
  RewardView::ShowReward(gold ? "ui_icon_gold" : "ui_icon_diamond", text, [self, gold] {
    // The page or its menu may be gone by the time the button is pressed; the action then skips
    // the tween.
    QuestsView* page = self.Get();
    if (page != nullptr && page->menu() != nullptr)
      page->menu()->ShowAddCurrencyTween(
          gold ? AddCurrencyTween::Currency::Gold : AddCurrencyTween::Currency::Diamond,
          page->btnClose.Get());
  });
}

std::vector<QuestsItem*> QuestsView::ShownLines() const {
  std::vector<QuestsItem*> shown;
  for (const auto& line : listItem) {
    if (line && line->quest != nullptr && line->gameObject()->activeSelf())
      shown.push_back(line.Get());
  }
  return shown;
}

bool QuestsView::allDoneShown() const {
  return groupAllDone && groupAllDone->activeSelf();
}

}  // namespace mergefort
