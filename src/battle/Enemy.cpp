/*
 * Carries a block from spawn to death. Update moves it down the road and steps its hit flash,
 * while MeetHit lowers the hit points and either starts that flash or ends in EndMeet. EndMeet
 * takes the block off LevelManager's list, gives it back and raises the kill counts that decide
 * when the stage is won. It credits no gold itself: FlyGold sends off a coin carrying Score, and
 * PayScore runs when the coin lands. PlayDeathEnd(false) is the way out for a stage being cleared
 * and counts no kill.
 */
#include "battle/Enemy.h"

#include <nlohmann/json.hpp>

#include "battle/GoldFlight.h"
#include "battle/LevelManager.h"
#include "battle/PoolManager.h"
#include "board/MainView.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/TextMesh.h"
#include "game/GameManager.h"
#include "player/PlayerInfo.h"
#include "services/sound/PlaySoundManager.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

constexpr float kShadowSeconds = 0.1f;
constexpr float kShadowScale = 1.15f;
constexpr std::string_view kGoldEffect = "Gold";

}  // namespace

void Enemy::Awake() {
  if (!shadow)
    shadow = gameObject()->Find("shadow");
  if (!lblHp) {
    if (engine::GameObject* label = gameObject()->Find("lblHp"))
      lblHp = label->GetComponent<engine::TextMesh>();
  }
  InitData();
}

void Enemy::Update() {
  Move();
  StepShadow();
}

void Enemy::InitData() {
  InitHp(100);
  // 0 marks a block outside any stage, since LevelManager numbers its enemies from 1.
  ID = 0;
  Score = 0;
  MoveSpeed = 8;
}

void Enemy::InitHp(int hp) {
  HP = cachHp = hp;
  SetHealthText(hp);
}

void Enemy::SetHealthText(int hp) {
  // The game's amount format: "1K" for 1046, "1M" for 1,234,567, short enough for the block.
  healthText = ViewTools::GoldToString(hp, "F0");
  if (engine::TextMesh* label = lblHp.Get())
    label->text = healthText;
}

void Enemy::MeetHit(int hurt, bool /*isBoom*/) {
  if (!audioName.empty())
    PlaySoundManager::Play(audioName);
  HP -= hurt;
  if (HP > 0) {
    PlayShadow();
    SetHealthText(HP);
    return;
  }
  // A hit may overshoot: 5 hit points minus a hurt of 12 gives -7, stored as 0.
  HP = 0;
  // The flash must be off and back at scale 1 before the block is pooled. PlayShadow refuses to
  // start while the flash object is active, so a reused block would otherwise never flash again.
  // The waiting action is dropped without being called.
  if (engine::GameObject* flash = shadow.Get()) {
    flash->SetActive(false);
    flash->transform().SetLocalScale({1, 1, 1});
  }
  shadowStart_ = -1;
  shadowAction_ = nullptr;
  EndMeet();
}

// A hit during a running flash neither restarts it nor replaces its action; the new action is
// simply ignored.
void Enemy::PlayShadow(std::function<void()> action) {
  engine::GameObject* flash = shadow.Get();
  if (flash == nullptr || flash->activeSelf())
    return;
  flash->SetActive(true);
  shadowStart_ = engine::Engine::Get().time().time;
  shadowAction_ = std::move(action);
}

bool Enemy::IsShadowShowing() const {
  const engine::GameObject* flash = shadow.Get();
  return flash != nullptr && flash->activeSelf();
}

void Enemy::StepShadow() {
  if (shadowStart_ < 0)
    return;
  engine::GameObject* flash = shadow.Get();
  if (flash == nullptr) {
    shadowStart_ = -1;
    return;
  }
  const float t = static_cast<float>(engine::Engine::Get().time().time - shadowStart_);
  if (t < kShadowSeconds) {
    // The flash grows linearly from 1 to 1.15 over 0.1 seconds, so at 0.05 seconds its scale is
    // 1.075.
    const float s = engine::Lerp(1.0f, kShadowScale, t / kShadowSeconds);
    flash->transform().SetLocalScale({s, s, s});
    return;
  }
  flash->SetActive(false);
  flash->transform().SetLocalScale({1, 1, 1});
  shadowStart_ = -1;
  // The member is emptied before the call, so the action may itself start a new flash with a new
  // action without losing it.
  if (auto action = std::exchange(shadowAction_, nullptr))
    action();
}

void Enemy::Move() {
  const LevelManager* level = LevelManager::instance;
  if (level != nullptr && level->PauseLevel)
    return;
  engine::Transform& t = transform();
  // Scaled by the frame time to keep the speed independent of the frame rate: speed 8 over a 0.02
  // second frame moves the block 0.16 towards negative z.
  const float step = MoveSpeed * engine::Engine::Get().time().deltaTime;
  t.SetPosition(t.position() - engine::Vec3{0, 0, step});
}

bool Enemy::RemoveFromStage() {
  LevelManager* level = LevelManager::instance;
  return level != nullptr && level->RemoveEnemy(ID);
}

void Enemy::ReturnOrDestroy() {
  engine::GameObject* self = gameObject();
  if (isPool) {
    ReturnToPool(*self);
    return;
  }
  self->SetActive(false);
  self->Destroy();
}

void Enemy::EndMeet() {
  // Must be asked before anything else changes the list or the ID, because RemoveEnemy erases the
  // entry and a second call would answer false.
  const bool ofTheStage = RemoveFromStage();
  ReturnOrDestroy();
  PlayDeathVfx(true);
  LevelManager* level = LevelManager::instance;
  // A cannon put on the runway aims at once, so the first row of a stage being started can die
  // before the stage counts as running; those kills count too, or the stage could never be won.
  const bool stageStarting = ofTheStage && level != nullptr && level->stageData != nullptr;
  if (level == nullptr || !(LevelManager::startStage || stageStarting))
    return;
  ++level->deadNum;
  ++level->kills;
  if (Score > 0)
    FlyGold();
  if (MainView* main = MainView::Instance)
    main->FindEnemy();
}

void Enemy::PlayDeathVfx(bool success) {
  const LevelManager* level = LevelManager::instance;
  const PoolManager* pools = PoolManager::instance;
  engine::GameObject* anchor = level != nullptr ? level->vfxParent.Get() : nullptr;
  if (deadVfxName.empty() || anchor == nullptr || pools == nullptr)
    return;
  const engine::Transform& t = transform();
  const engine::Vec3 local = WorldToLocal(anchor, t.position());
  // Undoing the anchor's rotation first gives the block's rotation relative to the anchor: with
  // the anchor turned 30 degrees about y and the block 90, the effect gets 60.
  const engine::Quat rotation = anchor->transform().rotation().Inverse() * t.rotation();
  pools->poolEffect->DoSpawn(success ? deadVfxName : deadFailVfx, anchor, local, rotation);
}

void Enemy::FlyGold() {
  MainView* main = MainView::Instance;
  engine::GameObject* layer = main != nullptr ? main->GoldParent() : nullptr;
  const PoolManager* pools = PoolManager::instance;
  const engine::Camera* camera = engine::Camera::main();
  if (layer == nullptr || pools == nullptr || camera == nullptr)
    return;
  // The block lives in the world and the coin in the UI layer, so the position goes through screen
  // space before becoming local to the layer.
  const engine::Vec2 screen = camera->WorldToScreenPoint(transform().position());
  const engine::Vec3 from = WorldToLocal(layer, {screen.x, screen.y, 0});
  // Without a gold point the coin stays where it started, yet still pays when its flight time is
  // up.
  engine::Vec3 to = from;
  if (const engine::GameObject* point = main->GoldPoint())
    to = WorldToLocal(layer, point->transform().position());
  engine::Transform* gold =
      pools->poolEffect->DoSpawn(kGoldEffect, layer, from, engine::Quat::Identity());
  if (gold == nullptr)
    return;
  // The component is added on a coin's first use and found again when the pool hands out the same
  // coin.
  auto* flight = gold->gameObject().GetComponent<GoldFlight>();
  if (flight == nullptr)
    flight = gold->gameObject().AddComponent<GoldFlight>();
  flight->Fly(to, Score);
}

void Enemy::PayScore(int& score) {
  if (GameManager::isEvolutioning)
    return;
  PlayerInfo& profile = Singleton<PlayerInfo>::GetSingleton();
  // Checked at the moment of paying, so for a flying coin it is the landing time, not the kill,
  // that decides whether the gold doubles.
  if (profile.DoubleRevenueTime() > 0)
    score *= 2;
  profile.Gold(profile.Gold() + score);
  profile.TotalEarnings(profile.TotalEarnings() + score);
}

void Enemy::GetReward() {
  PayScore(Score);
}

// With a reward it only pays and leaves the block in place. Without one it removes the block, and
// InitData must stay last because it resets the ID that RemoveFromStage needs.
void Enemy::PlayDeathEnd(bool reward) {
  if (reward) {
    if (Score > 0)
      GetReward();
    return;
  }
  RemoveFromStage();
  ReturnOrDestroy();
  PlayDeathVfx(false);
  InitData();
}

void Enemy::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadString(fields, "audioName", &audioName, context);
  engine::ReadString(fields, "deadVfxName", &deadVfxName, context);
  engine::ReadString(fields, "deadFailVfx", &deadFailVfx, context);
  engine::ReadBool(fields, "isPool", &isPool, context);
}

}  // namespace mergefort
