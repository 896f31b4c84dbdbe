// The battle's calls into the main screen: its aiming hooks, banners, boss button and gold
// layer. The stage can run before the main screen has opened (and in tests without one), so each
// call does nothing while there is none.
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
