/*
 * Binds one quest line to a quest record. Awake looks up the widgets, Refresh writes the record's
 * values into them, and a button press collects the record. The quest pointer is the shared state:
 * Refresh sets it, the press handler reads it, and the record itself stays owned elsewhere. After
 * a successful collection the line raises the reward event first and the list refresh second.
 */
#include "features/quests/QuestsItem.h"

#include <string>

#include "core/EventDispatcher.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "modules/QuestsModule.h"
#include "ui/ViewTools.h"

namespace mergefort {

void QuestsItem::Awake() {
  const engine::GameObject& root = *gameObject();
  lblDes = root.FindComponent<engine::Label>("lblDes");
  lblProgress = root.FindComponent<engine::Label>("picProgressBg/lblProgress");
  lblReward = root.FindComponent<engine::Label>("lblReward");
  picProgress = root.FindComponent<engine::Sprite>("picProgressBg/picProgress");
  picReward = root.FindComponent<engine::Sprite>("picReward");
  objShine = root.Find("objShine");
  btnReward = root.FindComponent<engine::Button>("btnReward");
  if (!lblDes || !lblProgress || !lblReward || !picProgress || !picReward || !objShine ||
      !btnReward)
    engine::Engine::Get().log().Error("QuestsItem " + root.Path() + ": the template lacks a part");
  // A line filled before it first woke (made while its page was being set up) shows it now.
  if (quest != nullptr)
    Refresh(quest);
}

engine::Button* QuestsItem::rewardButton() const {
  // Asked for when the line is made, which may be before it first wakes.
  return btnReward ? btnReward.Get() : gameObject()->FindComponent<engine::Button>("btnReward");
}

void QuestsItem::Refresh(QuestsData* data) {
  quest = data;
  // Null drops the pointer and nothing more: texts and sprites keep their last values, so the
  // caller hides the line itself.
  if (data == nullptr)
    return;
  const bool gold = data->RewardType == CurrencyType::Gold;
  if (lblDes)
    lblDes->text = data->Des;
  if (picProgress)
    picProgress->fillAmount = data->Progress();
  if (lblProgress)
    lblProgress->text = std::to_string(data->NowCount()) + "/" + std::to_string(data->Data().count);
  if (picReward)
    picReward->spriteName = gold ? "ui_icon_04" : "ui_icon_05";
  // The cast matters for other currencies: std::to_string on the double 5.0 gives 5.000000, on the
  // integer it gives 5.
  if (lblReward)
    lblReward->text = "\u00d7" + (gold ? ViewTools::GoldToString(data->RewardValue, "F1")
                                       : std::to_string(static_cast<int64_t>(data->RewardValue)));
  const bool complete = data->IsComplete();
  if (objShine)
    objShine->SetActive(complete);
  if (btnReward)
    btnReward->gameObject()->SetActive(complete);
}

void QuestsItem::OnBtnRewardClick() {
  QuestsData* collected = quest;
  if (collected == nullptr || !collected->Receive())
    return;
  EventDispatcher& events = EventDispatcher::Instance();
  events.InvokeTrigger(EventNameList::OnReceiveQuestsReward, collected);
  // A rebuild may hand this same line to another quest and show it again. Hiding and forgetting
  // therefore come before the trigger; done afterwards they could wipe what the rebuild put here.
  gameObject()->SetActive(false);
  quest = nullptr;
  events.InvokeTrigger(EventNameList::OnRefreshQuestsList);
}

}  // namespace mergefort
