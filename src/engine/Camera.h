// Cameras: the main camera looks down on the board and road; screen points are UI pixels of the
// 540x960 portrait screen, (0, 0) at the top left, y downwards.
//
// A camera looks along its object's forward (+Z), with its up (+Y) towards the top of the screen
// and its right (+X) to the right; position and rotation come from its transform (scale is
// ignored). Orthographic: orthographicSize world units from the screen's centre to its top edge.
// Perspective: fieldOfView degrees from the bottom edge to the top. The game's main camera is
// rotated by Euler (90, 0, 0): it looks down -Y, world +X is screen right, world +Z screen up.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Physics.h"

namespace engine {

constexpr float kScreenWidth = 540;
constexpr float kScreenHeight = 960;

class Camera : public Component {
 public:
  bool orthographic = true;    // else perspective
  float orthographicSize = 5;  // half the screen height in world units
  float fieldOfView = 60;      // vertical, in degrees, for perspective

  static Camera* main();  // the enabled camera tagged "MainCamera", or none
  // Where a world point shows on screen. A point behind a perspective camera lands mirrored.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 screen, float depth) const;  // depth: distance along the view
  // The ray through a screen point: from the camera's plane along its forward (orthographic) or
  // from the camera's position (perspective).
  Ray ScreenPointToRay(Vec2 screen) const;

  void OnEnable() override;   // becomes a candidate for main()
  void OnDisable() override;  // stops being one
  // "orthographic", "orthographicSize", "fieldOfView"
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;

 private:
  // The view-space point (x right, y up, z along the view) under a screen point at a depth.
  Vec3 ViewPointAt(Vec2 screen, float depth) const;
};

}  // namespace engine
