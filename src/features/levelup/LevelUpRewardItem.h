// One reward slot of the level-up dialog: an icon and a number (new cells, diamonds or gold).
#pragma once

#include "board/ItemBase.h"
#include "config/GameEnums.h"
#include "engine/Ref.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace mergefort {

class LevelUpRewardItem : public ItemBase {
 public:
  bool isRefresh = false;  // filled during the dialog's current refresh

  void Init() override;  // looks up "picIcon" and "lblValue"
  // Shows `value` of that kind; a kind the dialog never lists changes nothing.
  void RefreshItem(LevelUpRewardType type, double value);

 private:
  engine::Ref<engine::Sprite> picIcon;
  engine::Ref<engine::Label> lblValue;
};

}  // namespace mergefort
