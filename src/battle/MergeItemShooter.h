// The cannon model's gun: fires a volley (one ball from every muzzle point) every `shootRate`
// seconds while `autoShoot` is on, twice as often under double speed, each ball dealing `attack`
// (doubled under double damage). The damage follows the damage tech.
#pragma once

#include <string>
#include <vector>

#include "board/PieceBattle.h"
#include "core/EventData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routines.h"

namespace mergefort {

class MergeItemShooter : public engine::Component, public PieceShooting {
 public:
  static constexpr float kLaunchFactor = 7;  // the push is forward x shootSpeed x this

  bool autoShoot = false;
  int level = 1;
  int attack = 10;
  float shootRate = 0.5f;
  float shootSpeed = 1000;
  std::vector<engine::Ref<engine::GameObject>> firePos;
  const MergeItemData* itemData = nullptr;  // owned by the cannon module for the run

  void Awake() override;  // collects the muzzle points: direct children named "firePos"
  void Start() override;  // starts the firing rhythm
  void OnEnable() override;
  void OnDisable() override;

  void InitData(const MergeItemData& data) override;
  [[nodiscard]] int GetAttack() const;
  virtual void PlayShoot();

 private:
  engine::Routine FireRhythm();
  void OnBuyShopTechItem(const EventData& data);

  std::string ballName_ = "ball1";
};

}  // namespace mergefort
