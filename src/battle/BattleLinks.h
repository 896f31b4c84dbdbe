// The battle's calls into the main screen: its aiming hooks, banners, boss button and gold
// layer. The main screen is built on the board above the battle and lands separately; until it
// does, each call does nothing and the gold layer is found by name in the scene.
#pragma once

namespace engine {
class GameObject;
}

namespace mergefort::BattleLinks {

// Each does nothing while there is no main screen.
void StartAimShoot();
void StopAimShoot();
void FindEnemy();
void OnRefreshBossInfo();
void OpenStageLevelTween(int level);
void OpenBossLevelTween(int level);
[[nodiscard]] engine::GameObject* GoldParent();  // where flying gold is shown, or none
[[nodiscard]] engine::GameObject* GoldPoint();   // where it flies to, or none

}  // namespace mergefort::BattleLinks
