// Cameras: the main camera looks down on the board and road; screen points are UI pixels of the
// 540x960 portrait screen, (0, 0) at the top left, y downwards.
// (The implementation is being written; the interface below is what other code may use.)
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Physics.h"

namespace engine {

constexpr float kScreenWidth = 540;
constexpr float kScreenHeight = 960;

class Camera : public Component {
 public:
  static Camera* main();  // the enabled camera tagged "MainCamera", or none
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 screen, float depth) const;  // depth: distance along the view
  Ray ScreenPointToRay(Vec2 screen) const;
};

}  // namespace engine
