/*
 * Switches a boss between three models as its hit points fall. Each hit goes through Enemy first,
 * and the model is then chosen from the HP that this leaves.
 */
#include "battle/Boss.h"

#include "engine/GameObject.h"

namespace mergefort {

void Boss::Awake() {
  modelA = gameObject()->Find("modelA");
  modelB = gameObject()->Find("modelB");
  modelC = gameObject()->Find("modelC");
  Enemy::Awake();
}

void Boss::MeetHit(int hurt, bool /*isBoom*/) {
  // Passes false, so Enemy handles a boom hit on a boss as a plain one.
  Enemy::MeetHit(hurt, false);
  ActiveModel(ModelFor(HP, cachHp));
}

std::string_view Boss::ModelFor(int hp, int startHp) {
  const float left = static_cast<float>(hp);
  const float start = static_cast<float>(startHp);
  // With 1000 at the start, 700 left gives A, 450 gives B and 200 gives C.
  if (0.6f * start <= left)
    return "A";
  if (0.3f * start <= left)
    return "B";
  return "C";
}

void Boss::ActiveModel(std::string_view model) {
  // Without this test an unknown name would hide all three models.
  if (model != "A" && model != "B" && model != "C")
    return;
  const auto show = [](const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* o = ref.Get())
      o->SetActive(on);
  };
  show(modelA, model == "A");
  show(modelB, model == "B");
  show(modelC, model == "C");
}

}  // namespace mergefort
