// What the battle needs from the rest of the game, in one place: the player's stage and purse,
// the running boosts and tech levels, the stage table, the main screen's aiming hooks, banners
// and gold counter, sounds and vibration. Everything the stage flow, the enemies and the shooters
// reach outside src/battle goes through here, so the battle's dependencies read at a glance.
#pragma once

#include <string_view>

#include "config/Stage_Item.h"

namespace engine {
class GameObject;
}

namespace mergefort::BattleLinks {

// The profile.
[[nodiscard]] int CurMapLevel();
void SetCurMapLevel(int level);  // posts OnStageLevelChange
void AddKillGold(double gold);   // Gold and TotalEarnings, with their events
[[nodiscard]] bool IsEvolutioning();
[[nodiscard]] bool IsDoubleSpeed();
[[nodiscard]] bool IsDoubleRevenue();
[[nodiscard]] bool IsDoubleDamage();
[[nodiscard]] float TechParam(int techId);  // GetCurrentParam of the tech with that id

// The stage table.
[[nodiscard]] const Stage_Item* StageRowById(int id);  // none when the table has no such row
[[nodiscard]] int StageRowCount();

// The main screen. Each does nothing while there is no main screen.
void StartAimShoot();
void StopAimShoot();
void FindEnemy();
void OnRefreshBossInfo();
void OpenStageLevelTween(int level);
void OpenBossLevelTween(int level);
[[nodiscard]] engine::GameObject* GoldParent();  // where flying gold is shown, or none
[[nodiscard]] engine::GameObject* GoldPoint();   // where it flies to, or none

// Sound and touch feedback.
void PlaySound(std::string_view name);
void Vibrate(int milliseconds);

}  // namespace mergefort::BattleLinks
