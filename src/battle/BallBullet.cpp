/*
 * Takes a pooled ball from its release to its return. destroyAt_ links the methods: Init sets the
 * deadline when the ball is enabled, and DestroyBullet clears it after a hit, at the far wall or
 * when time runs out. A negative value means that the ball is no longer in flight, so Update and
 * OnCollisionEnter leave it alone.
 */
#include "battle/BallBullet.h"

#include "battle/Enemy.h"
#include "battle/LevelManager.h"
#include "battle/Percent.h"
#include "battle/PoolManager.h"
#include "battle/TechParams.h"
#include "config/GameConfig.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "platform/Vibrator.h"
#include "player/PlayerInfo.h"

namespace mergefort {

namespace {

constexpr std::string_view kHitEffect = GameConfig::Effect_Bullet_HitVfx;
constexpr std::string_view kBoomHitEffect = "bulletHitVfx_boom";  // "{0}_boom" of the hit effect
constexpr float kHitEffectSeconds = 1.2f;

}  // namespace

void BallBullet::Awake() {
  // A link that is already set is kept; the search by name only fills an empty one.
  if (!speedObject)
    speedObject = gameObject()->Find("speedObject");
}

void BallBullet::OnEnable() {
  Init();
}

void BallBullet::Init() {
  // Read when the ball is taken and not in Update, so a ball in flight keeps its look if double
  // speed starts or ends.
  if (engine::GameObject* speed = speedObject.Get())
    speed->SetActive(Singleton<PlayerInfo>::GetSingleton().DoubleSpeedTime() > 0);
  destroyAt_ = engine::Engine::Get().time().time + kLifeSeconds;
}

void BallBullet::OnDisable() {
  destroyAt_ = -1;
  engine::Transform& t = transform();
  t.SetLocalPosition({});
  t.SetLocalRotation(engine::Quat::Identity());
}

void BallBullet::Update() {
  // The small margin lets a clock that rounding left just short of the deadline count as having
  // reached it.
  if (destroyAt_ >= 0 && engine::Engine::Get().time().time + 1e-6 >= destroyAt_)
    DestroyBullet();
}

void BallBullet::DestroyBullet() {
  // Cleared first, so that a contact arriving during the return finds no flight to end.
  destroyAt_ = -1;
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) {
    // A reused body would otherwise carry its old speed and spin into the next shot.
    body->velocity = {};
    body->angularVelocity = {};
  }
  if (engine::GameObject* speed = speedObject.Get())
    speed->SetActive(false);
  ReturnToPool(*gameObject());
}

int BallBullet::GetBoomRate() {
  return TruncToInt(CurrentTechParam(TechDataType::BoomRate));
}

int BallBullet::GetBoomDamage(int hit) {
  return ApplyPercent(CurrentTechParam(TechDataType::BoomDamage), static_cast<float>(hit));
}

bool BallBullet::IsBoom() {
  // The draw starts at 0 and must be below the rate, so a rate of 0 gives no boom.
  return engine::Engine::Get().random().Range(0, 100) < GetBoomRate();
}

void BallBullet::PlayVibrate() {
  if (GameConfig::IsVibration)
    Vibrator::Vibrate(kVibrateMilliseconds);
}

void BallBullet::OnCollisionEnter(const engine::Collision& collision) {
  const engine::GameObject* other = collision.gameObject;
  if (other == nullptr || destroyAt_ < 0)
    return;
  if (other->CompareTag("Brick")) {
    // The ball goes back even when HitBrick finds no living enemy.
    HitBrick(collision);
    DestroyBullet();
  } else if (other->CompareTag("WallUp")) {
    DestroyBullet();
  }
}

void BallBullet::HitBrick(const engine::Collision& collision) {
  Enemy* enemy = collision.gameObject->GetComponentInParent<Enemy>();
  // A block that is already dead takes no damage and causes no effect or vibration.
  if (enemy == nullptr || enemy->HP <= 0)
    return;
  const bool boom = IsBoom();
  const int damage = boom ? GetBoomDamage(atk) : atk;
  enemy->MeetHit(damage, boom);
  const LevelManager* stage = LevelManager::instance;
  engine::GameObject* anchor = stage != nullptr ? stage->vfxParent.Get() : nullptr;
  if (anchor != nullptr && PoolManager::instance != nullptr) {
    // A collision may list no contact points; the ball's own position then stands in. The place is
    // converted because the effect is positioned relative to its anchor.
    const engine::Vec3 at =
        collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    PoolManager::instance->poolEffect->DoAutoDesSpawn(boom ? kBoomHitEffect : kHitEffect, anchor,
                                                      WorldToLocal(anchor, at), kHitEffectSeconds);
  }
  // Outside the test above, so a hit vibrates even when no effect can be shown.
  PlayVibrate();
}

}  // namespace mergefort
