// Scrolls the texture of its object's sprite: every frame its UV rectangle moves by `animRate`
// (texture sizes a second) times the frame's duration.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
}

namespace mergefort {

class UVAnimation : public engine::Component {
 public:
  engine::Vec2 animRate{0, 1};

  void Awake() override;
  void Update() override;
  // Key "animRate" [x, y].
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  engine::Ref<engine::Sprite> target_;
};

// Holds the texture of its object's sprite at `uvXY`: every frame the UV rectangle's origin is
// set to it, so whatever animates uvXY (a tween, the game) moves the texture.
class UVRoad : public engine::Component {
 public:
  engine::Vec2 uvXY{0, 0};

  void Awake() override;
  void Update() override;
  // Key "uvXY" [x, y].
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  engine::Ref<engine::Sprite> target_;
};

}  // namespace mergefort
