// A block on the road: hit points, a speed down the road, the gold it pays when killed. Balls hit
// it; at 0 hit points it leaves the stage, counts towards the stage's end and sends its gold
// flying to the counter. Brick is the plain block; Boss changes its look as it weakens.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace mergefort {

class Enemy : public engine::Component {
 public:
  int HP = 100;
  float MoveSpeed = 8;
  std::string healthText;               // the hit points as shown on the block
  engine::Ref<engine::TextMesh> lblHp;  // where healthText shows: the child "lblHp", if any
  engine::Ref<engine::GameObject> shadow;
  std::string audioName = "brick_destroy";
  std::string deadVfxName = "deathVfx";
  std::string deadFailVfx = "deathFail";
  bool isPool = true;
  int ID = 0;
  int Score = 0;
  int cachHp = 0;

  void Awake() override;  // InitData
  void Update() override;

  virtual void InitData();
  virtual void InitHp(int hp);
  virtual void MeetHit(int hurt, bool isBoom);
  virtual void PlayDeathVfx(bool success);
  virtual void FlyGold();
  virtual void PlayDeathEnd(bool reward);

  void PlayShadow(std::function<void()> action = {});
  void EndMeet();
  void GetReward();
  // Pays a kill's gold: nothing during an evolution; doubled (in `score` itself) under double
  // revenue. The gold flying from a kill carries its score and pays through this on arrival.
  static void PayScore(int& score);

  [[nodiscard]] bool IsShadowShowing() const;

  // Fields: "audioName", "deadVfxName", "deadFailVfx", "isPool" (hit points and speed are the
  // stage's to set: every block starts at 100 and 8 when made); the hit flash is the child
  // "shadow", the hit points show on the TextMesh of the child "lblHp".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 protected:
  void SetHealthText(int hp);

 private:
  void Move();
  void StepShadow();
  bool RemoveFromStage();  // whether it was one of the running stage's enemies
  void ReturnOrDestroy();

  double shadowStart_ = -1;  // game time the hit flash began; negative while none shows
  std::function<void()> shadowAction_;
};

class Brick : public Enemy {};

}  // namespace mergefort
