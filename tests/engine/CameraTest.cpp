/*
 * Tests how a camera turns world points into screen points and back, how it casts rays, how the
 * main camera is chosen and how its fields are read from JSON. The fixture owns an engine, and its
 * helpers create camera objects in a given pose. Most projection checks go both ways or compare
 * with values worked out from the view size. Screen points are in pixels from the top left corner,
 * with y growing downwards, and going back to the world needs a depth along the view axis.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::ExpectErrors;

using mergefort::testing::TestEngine;

using engine::BoxCollider;
using engine::Camera;
using engine::Dot;
using engine::GameObject;
using engine::kScreenHeight;
using engine::kScreenWidth;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

// The Vec3 form compares world units; the Vec2 form below compares pixels and has a wider
// tolerance of its own.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// engine_ is constructed before a test body runs and outlives it, so the raw pointers the helpers
// return need no cleanup by the test.
class CameraTest : public ::testing::Test {
 protected:
  static Camera* MakeCamera(Vec3 position, Quat rotation, const char* tag = "MainCamera") {
    GameObject* o = GameObject::Create("Camera");
    o->SetTag(tag);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalRotation(rotation);
    return o->AddComponent<Camera>();
  }
  // The game's camera: 20 units above the origin, looking straight down, 8 units to the top edge.
  static Camera* TopDown() {
    Camera* camera = MakeCamera({0, 20, 0}, Quat::Euler({90, 0, 0}));
    camera->orthographicSize = 8;
    return camera;
  }
  // Distance along the view axis, not the straight line to the point; ScreenToWorldPoint expects
  // this measure. From {0, 20, 0} looking down, the point {3, 0, 4} has depth 20.
  static float DepthOf(const Camera& camera, Vec3 world) {
    return Dot(world - camera.transform().position(), camera.transform().forward());
  }

  TestEngine engine_;
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* other = MakeCamera({}, {}, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera({}, {});
  Camera* second = MakeCamera({}, {});
  EXPECT_EQ(Camera::main(), first);
  // A disabled camera is passed over but stays in place: once second is destroyed too, there is no
  // main camera although first still carries the tag.
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->Destroy();
  EXPECT_EQ(Camera::main(), nullptr);
  // The tag counts as it is now, not as it was when the component was added, so the oldest camera
  // becomes the main one.
  other->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), other);
}

TEST_F(CameraTest, TopDownOrthographicMapsScreenCornersAndCentreToTheGround) {
  Camera* camera = TopDown();
  // Half height 8, half width 8 x 540 / 960 = 4.5; screen up is world +Z, screen right +X.
  struct Case {
    Vec2 screen;
    Vec3 ground;
  };
  // One unit is 960 / 16 = 60 pixels. The last case, {405, 240}, lies 135 pixels right of the
  // centre and 240 above it, which gives x 2.25 and z 4.
  const Case cases[] = {
      {{0, 0}, {-4.5f, 0, 8}},
      {{kScreenWidth, 0}, {4.5f, 0, 8}},
      {{0, kScreenHeight}, {-4.5f, 0, -8}},
      {{kScreenWidth, kScreenHeight}, {4.5f, 0, -8}},
      {{kScreenWidth / 2, kScreenHeight / 2}, {0, 0, 0}},
      {{405, 240}, {2.25f, 0, 4}},
  };
  for (const Case& c : cases) {
    ExpectNear(camera->WorldToScreenPoint(c.ground), c.screen);
    // Depth 20 is the camera's height, so the point lands on the ground at y = 0.
    ExpectNear(camera->ScreenToWorldPoint(c.screen, 20), c.ground);
    // Height does not matter to an orthographic view.
    ExpectNear(camera->WorldToScreenPoint(c.ground + Vec3{0, 7, 0}), c.screen);
  }
}

// A camera placed and turned for a case.
struct CameraCase {
  const char* name;
  bool orthographic;
  Vec3 position;
  Quat rotation;
};

TEST_F(CameraTest, WorldAndScreenRoundTripForTiltedCameras) {
  const CameraCase cameras[] = {
      {"top-down orthographic", true, {0, 20, 0}, Quat::Euler({90, 0, 0})},
      {"tilted orthographic", true, {3, 15, -12}, Quat::Euler({50, 20, 5})},
      {"tilted perspective", false, {0, 10, -10}, Quat::LookRotation({0, -1, 1})},
      {"turned perspective", false, {-4, 6, 2}, Quat::Euler({30, 120, 0})},
  };
  const Vec3 points[] = {{0, 0, 0}, {1, 0, 2}, {-2, 1, 3}, {0.5f, -1, -1}};
  for (const CameraCase& c : cameras) {
    Camera* camera = MakeCamera(c.position, c.rotation);
    camera->orthographic = c.orthographic;
    camera->fieldOfView = 50;
    for (Vec3 p : points) {
      SCOPED_TRACE(c.name);
      const float depth = DepthOf(*camera, p);
      // A point behind the camera has no proper perspective image, so the round trip holds just
      // for positive depths. This guards the tables above when cases are added.
      ASSERT_GT(depth, 0);
      // Projection drops the depth, so it is measured beforehand and handed back in.
      ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p), depth), p);
    }
    camera->gameObject()->Destroy();
  }
}

TEST_F(CameraTest, PerspectiveProjectsTheViewAxisToTheCentreAndTheFieldOfViewToTheEdges) {
  Camera* camera = MakeCamera({0, 10, -10}, Quat::LookRotation({0, -1, 1}));
  camera->orthographic = false;
  camera->fieldOfView = 60;
  const Vec3 position = camera->transform().position();
  const Vec3 forward = camera->transform().forward();
  const Vec3 up = camera->transform().up();
  const Vec3 right = camera->transform().right();
  ExpectNear(camera->WorldToScreenPoint(position + forward * 5), {270, 480});
  // The field of view is the full vertical angle, so half of 60 degrees reaches the top edge: 5 x
  // tan 30 = 2.887 units above the axis at depth 5.
  const float halfHeight = 5 * std::tan(30 * engine::kDegToRad);
  ExpectNear(camera->WorldToScreenPoint(position + forward * 5 + up * halfHeight), {270, 0});
  // The half width is the half height times 540 / 960 = 0.5625, here 1.624 units to the left edge.
  ExpectNear(camera->WorldToScreenPoint(position + forward * 5 - right * halfHeight * 0.5625f),
             {0, 480});
  // Farther points of the same screen spot lie on one line from the camera.
  ExpectNear((camera->ScreenToWorldPoint({100, 700}, 8) - position) * 0.5f,
             camera->ScreenToWorldPoint({100, 700}, 4) - position);
}

TEST_F(CameraTest, ScreenPointToRayHitsTheColliderUnderThatPoint) {
  GameObject* piece = GameObject::Create("piece");
  piece->SetTag("MergeItem");
  piece->transform().SetLocalPosition({2, 0, -3});
  piece->AddComponent<BoxCollider>();
  const CameraCase cameras[] = {
      {"top-down orthographic", true, {0, 20, 0}, Quat::Euler({90, 0, 0})},
      {"tilted perspective", false, {0, 10, -10}, Quat::LookRotation({0, -1, 1})},
  };
  for (const CameraCase& c : cameras) {
    SCOPED_TRACE(c.name);
    Camera* camera = MakeCamera(c.position, c.rotation);
    camera->orthographic = c.orthographic;
    const Vec2 onPiece = camera->WorldToScreenPoint({2, 0, -3});
    // No frame is stepped between adding the collider and this query, so the ray must find it at
    // its position straight away.
    auto hit = engine_.physics().Raycast(camera->ScreenPointToRay(onPiece));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject(), piece);
    // Four units to the left in the same row, well clear of the piece.
    const Vec2 beside = camera->WorldToScreenPoint({-2, 0, -3});
    EXPECT_FALSE(engine_.physics().Raycast(camera->ScreenPointToRay(beside)));
    camera->gameObject()->Destroy();
  }
  // Straight down onto the top face, from the camera's plane.
  Camera* camera = TopDown();
  auto hit = engine_.physics().Raycast(
      camera->ScreenPointToRay(camera->WorldToScreenPoint({2.3f, 0, -3.2f})));
  ASSERT_TRUE(hit);
  // The ray starts at height 20 and the top face is at 0.5, which leaves 19.5. The point aimed at
  // is off the piece's centre, so the hit must keep x 2.3 and z -3.2.
  EXPECT_NEAR(hit->distance, 19.5f, 1e-4f);
  ExpectNear(hit->point, {2.3f, 0.5f, -3.2f});
}

// The context adds up errors over both loads: none from the first, then one for each of the three
// bad fields. A rejected field keeps the value it had, and the fields after it are still read.
// Half of 180 degrees is 90, whose tangent is not finite, and a size of 0 would leave no view at
// all.
TEST_F(CameraTest, LoadFieldsReadsProjectionAndRejectsBadValues) {
  ExpectErrors expected(engine_, "Prefab/Map/Map1");
  engine::TemplateContext context("Prefab/Map/Map1", engine_.log());
  Camera* camera = MakeCamera({}, {});
  camera->LoadFields(
      nlohmann::json::parse(R"({"orthographic": false, "orthographicSize": 9, "fieldOfView": 40})"),
      context);
  EXPECT_EQ(context.errors, 0);
  EXPECT_FALSE(camera->orthographic);
  EXPECT_EQ(camera->orthographicSize, 9);
  EXPECT_EQ(camera->fieldOfView, 40);
  camera->LoadFields(
      nlohmann::json::parse(R"({"orthographic": "no", "orthographicSize": 0, "fieldOfView": 180})"),
      context);
  EXPECT_EQ(context.errors, 3);
  EXPECT_FALSE(camera->orthographic);
  EXPECT_EQ(camera->orthographicSize, 9);
  EXPECT_EQ(camera->fieldOfView, 40);
}

}  // namespace
