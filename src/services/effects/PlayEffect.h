// A self-destroying effect: when it starts it plays every active animation (its UI tweens, which
// stand for particle systems here) and every active sound source under it, and it destroys its
// object `lifeTime` seconds later. Play makes a copy of an effect template somewhere and shows it.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace mergefort {

class PlayEffect : public engine::Component {
 public:
  float lifeTime = 1;                  // seconds from its start to its end
  bool isSpawnRelateToParent = false;  // Play(template, at) makes it a child of `at`

  // A copy of the effect template at `at`'s position and rotation (a child of `at` when the
  // template's PlayEffect says so), shown; none, with an error, when there is no such template.
  static engine::GameObject* Play(std::string_view effectTemplate, engine::Transform& at);
  static engine::GameObject* Play(std::string_view effectTemplate, engine::Vec3 position,
                                  engine::Quat rotation);

  void Start() override;
  // Keys "lifeTime" (seconds) and "isSpawnRelateToParent".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;
};

}  // namespace mergefort
