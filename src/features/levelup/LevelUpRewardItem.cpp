/*
 * Draws one reward of the level-up dialog as an icon with a signed amount. The dialog clears
 * isRefresh on its slots before filling them, and RefreshItem sets it again, which is how the
 * dialog tells used slots from free ones.
 */
#include "features/levelup/LevelUpRewardItem.h"

#include <string>

#include "config/GameConfig.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "ui/FixedFormat.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

constexpr const char* kGoldIcon = "ui_icon_04";
constexpr const char* kDiamondIcon = "ui_icon_05";

}  // namespace

void LevelUpRewardItem::Init() {
  const engine::GameObject& root = *gameObject();
  picIcon = root.FindComponent<engine::Sprite>("picIcon");
  lblValue = root.FindComponent<engine::Label>("lblValue");
  if (!picIcon || !lblValue)
    engine::Engine::Get().log().Error("LevelUpRewardItem " + root.Path() +
                                      ": the template lacks a part");
}

void LevelUpRewardItem::RefreshItem(LevelUpRewardType type, double value) {
  // Set before the kind is looked at, so even a kind that draws nothing takes up the slot.
  isRefresh = true;
  std::string icon;
  std::string text;
  switch (type) {
    case LevelUpRewardType::Gold:
      icon = kGoldIcon;
      // Gold goes through the game's own number format, while diamonds and cells are written
      // without decimals.
      text = "+" + ViewTools::GoldToString(value, "F1");
      break;
    case LevelUpRewardType::Diamond:
      icon = kDiamondIcon;
      text = "+" + FormatFixed(value, 0);
      break;
    case LevelUpRewardType::CellUnLock:
      icon = std::string(GameConfig::CellIconName);
      text = "+" + FormatFixed(value, 0);
      break;
    case LevelUpRewardType::RunwayUnLock:
      // Leaves before the icon and text are assigned, as empty strings would otherwise wipe what
      // the slot shows.
      return;
  }
  if (picIcon)
    picIcon->spriteName = icon;
  if (lblValue)
    lblValue->text = text;
}

}  // namespace mergefort
