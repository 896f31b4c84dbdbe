/*
 * Runs the gun as one endless routine that polls autoShoot, so turning fire on or off never starts
 * or stops a routine. InitData copies the piece's row into the fields that FireRhythm and
 * PlayShoot read, and a tech purchase refreshes only the attack. A volley needs both the stage's
 * bulletParent and the pools; without either it fires nothing.
 */
#include "battle/MergeItemShooter.h"

#include "battle/BallBullet.h"
#include "battle/LevelManager.h"
#include "battle/Percent.h"
#include "battle/PoolManager.h"
#include "battle/TechParams.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "modules/MergeItemModule.h"
#include "player/PlayerInfo.h"
#include "services/sound/PlaySoundManager.h"

namespace mergefort {

namespace {

PlayerInfo& Profile() {
  return Singleton<PlayerInfo>::GetSingleton();
}

}  // namespace

void MergeItemShooter::Awake() {
  firePos.clear();
  for (const auto& child : gameObject()->children()) {
    if (child->name() == "firePos")
      firePos.emplace_back(child.get());
  }
}

void MergeItemShooter::Start() {
  engine::Engine::Get().routines().Start(*this, FireRhythm());
}

void MergeItemShooter::OnEnable() {
  EventDispatcher::Instance().AddListenerTrigger(
      EventNameList::OnBuyShopTechItem,
      EventHandler::Bind(this, &MergeItemShooter::OnBuyShopTechItem));
}

void MergeItemShooter::OnDisable() {
  EventDispatcher::Instance().RemoveListenerTrigger(
      EventNameList::OnBuyShopTechItem,
      EventHandler::Bind(this, &MergeItemShooter::OnBuyShopTechItem));
}

void MergeItemShooter::OnBuyShopTechItem(const EventData&) {
  attack = GetAttack();
}

void MergeItemShooter::InitData(const MergeItemData& data) {
  // Set before GetAttack is called below, which reads the row through it and would otherwise work
  // from the previous data.
  itemData = &data;
  const MergeItem_Item& row = data.Data();
  level = row.level;
  attack = GetAttack();
  shootRate = row.attackFrequency;
  shootSpeed = static_cast<float>(row.attackSpeed);
  ballName_ = "ball" + std::to_string(level);
}

// Starts from the row's attack, not from the current one, so repeated purchases do not compound. A
// damage tech of 150 percent turns a row attack of 10 into 15. Before InitData the present value
// stands.
int MergeItemShooter::GetAttack() const {
  if (itemData == nullptr)
    return attack;
  const float p = CurrentTechParam(TechDataType::Damage);
  return ApplyPercent(p, static_cast<float>(itemData->Data().attack));
}

engine::Routine MergeItemShooter::FireRhythm() {
  while (true) {
    if (!autoShoot) {
      // Hands control back while idle; without this wait the loop would spin forever inside one
      // frame.
      co_await engine::NextFrame();
      continue;
    }
    PlayShoot();
    // Asked anew after each volley, so a boost that begins or ends during a wait changes the next
    // wait, not the current one. A shootRate of 0.5 becomes 0.25.
    if (Profile().DoubleSpeedTime() <= 0) {
      PlaySoundManager::Play("fort_shoot");
      co_await engine::WaitForSeconds(shootRate);
    } else {
      PlaySoundManager::Play("fort_shoot2");
      co_await engine::WaitForSeconds(shootRate * 0.5f);
    }
    co_await engine::NextFrame();
  }
}

void MergeItemShooter::PlayShoot() {
  const LevelManager* stage = LevelManager::instance;
  engine::GameObject* anchor = stage != nullptr ? stage->bulletParent.Get() : nullptr;
  const PoolManager* pools = PoolManager::instance;
  if (anchor == nullptr || pools == nullptr)
    return;
  // Doubled per volley and never stored in attack, so nothing has to be undone when the boost runs
  // out.
  const int damage = Profile().DoubleDamageTime() > 0 ? attack * 2 : attack;
  const engine::Transform& self = transform();
  // DoSpawn takes a rotation in the parent's space, so the anchor's own rotation is taken out of
  // the gun's.
  const engine::Quat rotation = anchor->transform().rotation().Inverse() * self.rotation();
  // The default shootSpeed of 1000 gives a force of 7000 along forward.
  const engine::Vec3 push = self.forward() * (shootSpeed * kLaunchFactor);
  for (const auto& muzzle : firePos) {
    const engine::GameObject* point = muzzle.Get();
    if (point == nullptr)
      continue;
    engine::Transform* ball = pools->poolBall->DoSpawn(
        ballName_, anchor, WorldToLocal(anchor, point->transform().position()), rotation);
    if (ball == nullptr)
      continue;
    if (auto* bullet = ball->gameObject().GetComponent<BallBullet>())
      bullet->atk = damage;
    if (auto* body = ball->gameObject().GetComponent<engine::Rigidbody>())
      body->AddForce(push, engine::ForceMode::Force);
  }
}

}  // namespace mergefort
