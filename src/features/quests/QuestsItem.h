// One line of the quests page: the quest's text ("lblDes"), its progress bar
// ("picProgressBg/picProgress", a horizontally filled sprite) and count
// ("picProgressBg/lblProgress", "{done}/{target}"), its reward ("picReward" and "lblReward"), and,
// while the quest is complete, a shine ("objShine") and the collect button ("btnReward").
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Sprite;
}  // namespace engine

namespace mergefort {

class QuestsData;

class QuestsItem : public engine::Component {
 public:
  QuestsData* quest = nullptr;  // none while the line is hidden

  void Awake() override;
  [[nodiscard]] engine::Button* rewardButton() const;
  void Refresh(QuestsData* data);  // shows the quest; none forgets it
  // Collects a complete quest once (QuestsData::Receive), announces it for the reward dialog
  // (OnReceiveQuestsReward), hides the line and has the page rebuilt (OnRefreshQuestsList).
  void OnBtnRewardClick();

 private:
  engine::Ref<engine::Label> lblDes, lblProgress, lblReward;
  engine::Ref<engine::Sprite> picProgress, picReward;
  engine::Ref<engine::GameObject> objShine;
  engine::Ref<engine::Button> btnReward;
};

}  // namespace mergefort
