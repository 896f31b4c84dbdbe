/*
 * Checks the meshes behind shapes and fills by measuring them instead of listing their vertices.
 * MakeOutline gives a closed run of points around the origin, AppendFan and AppendRing turn
 * outlines into triangles, and ClipToFill cuts a finished mesh down to a filled part. Most checks
 * compare summed triangle areas with a formula or with another mesh, so they hold whatever way a
 * shape is split up. Where area cannot tell left from right or top from bottom, the extent of the
 * mesh is checked instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/client/Geometry.h"

namespace {

using namespace mergefort::client;

// Adds half the absolute cross product of each vertex triple: (0,0), (4,0), (0,3) gives 12 / 2 =
// 6. Winding does not matter, and overlapping triangles count twice, so an overlap shows up as too
// much area. An empty mesh gives 0.
float Area(const Mesh& mesh) {
  float area = 0;
  for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
    const Vec2 a = mesh[i].position, b = mesh[i + 1].position, c = mesh[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

Mesh Fan(Outline2D shape, float w, float h, float radius = 0) {
  Mesh mesh;
  AppendFan(MakeOutline(shape, w, h, radius), {}, mesh);
  return mesh;
}

TEST(GeometryTest, OutlinesAreClosedAndRunClockwiseFromTheTopCentre) {
  for (Outline2D shape : {Outline2D::Rect, Outline2D::RoundRect, Outline2D::Ellipse,
                          Outline2D::Diamond, Outline2D::Star, Outline2D::Triangle}) {
    SCOPED_TRACE(static_cast<int>(shape));
    const Outline outline = MakeOutline(shape, 100, 60, 12);
    // A closed triangle is the smallest case: three corners and the first one repeated. The reads
    // of front, back and [1] below rely on the outline not being empty.
    ASSERT_GE(outline.size(), 4u);
    EXPECT_NEAR(outline.front().x, 0, 1e-3f);
    EXPECT_NEAR(outline.front().y, -30, 1e-3f);
    EXPECT_NEAR(outline.back().x, outline.front().x, 1e-3f);
    EXPECT_NEAR(outline.back().y, outline.front().y, 1e-3f);
    // Clockwise on a y-down screen: the first step goes right.
    EXPECT_GT(outline[1].x, outline[0].x);
  }
}

TEST(GeometryTest, FansCoverTheShapesArea) {
  const float pi = std::numbers::pi_v<float>;
  EXPECT_NEAR(Area(Fan(Outline2D::Rect, 100, 60)), 6000, 1e-2f);
  EXPECT_NEAR(Area(Fan(Outline2D::Diamond, 100, 60)), 3000, 1e-2f);
  EXPECT_NEAR(Area(Fan(Outline2D::Triangle, 100, 60)), 3000, 1e-2f);
  // A polygon inside the ellipse falls a little short of its area, so 1% is allowed, about 47 of
  // 4712.
  EXPECT_NEAR(Area(Fan(Outline2D::Ellipse, 100, 60)), pi * 50 * 30, 0.01f * pi * 50 * 30);
  // Rounding replaces four 10 x 10 corner squares by quarter circles that make up one circle: 6000
  // - (400 - 314) is about 5914.
  EXPECT_NEAR(Area(Fan(Outline2D::RoundRect, 100, 60, 10)), 6000 - (4 - pi) * 100, 10);
  EXPECT_NEAR(Area(Fan(Outline2D::RoundRect, 100, 60, 500)),
              Area(Fan(Outline2D::RoundRect, 100, 60, 30)), 1e-2f)
      << "a radius is kept within half the shorter side";
}

TEST(GeometryTest, BorderRingAndInsideTogetherCoverTheShapeOnce) {
  for (Outline2D shape : {Outline2D::Rect, Outline2D::RoundRect, Outline2D::Ellipse}) {
    SCOPED_TRACE(static_cast<int>(shape));
    const Outline outer = MakeOutline(shape, 100, 60, 12);
    const Outline inner = MakeInsetOutline(shape, 100, 60, 12, 5);
    ASSERT_EQ(outer.size(), inner.size());
    Mesh ring, inside;
    AppendRing(outer, inner, {}, ring);
    AppendFan(inner, {}, inside);
    // A gap between ring and inside would make the sum too small, an overlap too large.
    EXPECT_NEAR(Area(ring) + Area(inside), Area(Fan(shape, 100, 60, 12)), 1);
  }
  EXPECT_NEAR(
      Area(Fan(Outline2D::Rect, 90, 50)),
      [] {
        // An inset of 5 on both sides leaves 100 - 10 by 60 - 10, the 90 x 50 rectangle it is
        // compared with.
        Mesh m;
        AppendFan(MakeInsetOutline(Outline2D::Rect, 100, 60, 0, 5), {}, m);
        return Area(m);
      }(),
      1e-2f);
}

// Fills of shapes symmetric about both axes show exactly their share of the area at these amounts.
TEST(GeometryTest, FillKeepsItsShareOfTheArea) {
  struct Case {
    FillKind kind;
    float amount;
    float share;
  };
  // The amounts are picked for symmetry. At 0.3 a horizontal fill of a diamond would hold just 2 *
  // 0.3 * 0.3 = 0.18 of its area, and off the quarter turns a radial fill of an oblong does not
  // match its share either.
  const Case cases[] = {
      {FillKind::Horizontal, 0.0f, 0.0f}, {FillKind::Horizontal, 0.5f, 0.5f},
      {FillKind::Horizontal, 1.0f, 1.0f}, {FillKind::Vertical, 0.5f, 0.5f},
      {FillKind::Radial, 0.25f, 0.25f},   {FillKind::Radial, 0.5f, 0.5f},
      {FillKind::Radial, 0.75f, 0.75f},   {FillKind::Radial, 1.0f, 1.0f},
  };
  for (Outline2D shape :
       {Outline2D::Rect, Outline2D::Ellipse, Outline2D::Diamond, Outline2D::RoundRect}) {
    const Mesh whole = Fan(shape, 80, 50, 10);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "shape " << static_cast<int>(shape) << " kind "
                                        << static_cast<int>(c.kind) << " " << c.amount);
      EXPECT_NEAR(Area(ClipToFill(whole, c.kind, c.amount, 80, 50)), c.share * Area(whole), 0.5f);
    }
  }
  // A horizontal fill of a rectangle is exact at any amount.
  EXPECT_NEAR(Area(ClipToFill(Fan(Outline2D::Rect, 80, 50), FillKind::Horizontal, 0.3f, 80, 50)),
              0.3f * 4000, 0.5f);
}

TEST(GeometryTest, FillKeepsTheRightSide) {
  const Mesh whole = Fan(Outline2D::Rect, 100, 100);
  auto extent = [](const Mesh& mesh) {
    // Starts inside out, so the first vertex sets both corners; an empty mesh would leave lo above
    // hi and fail the checks.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vertex& v : mesh) {
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return std::pair{lo, hi};
  };
  // The square runs from -50 to 50, so a quarter of its width is the strip from -50 to -25.
  const auto [hlo, hhi] = extent(ClipToFill(whole, FillKind::Horizontal, 0.25f, 100, 100));
  EXPECT_NEAR(hlo.x, -50, 1e-3f);
  EXPECT_NEAR(hhi.x, -25, 1e-3f);
  const auto [vlo, vhi] = extent(ClipToFill(whole, FillKind::Vertical, 0.25f, 100, 100));
  EXPECT_NEAR(vlo.y, 25, 1e-3f) << "from the bottom (y grows downwards)";
  EXPECT_NEAR(vhi.y, 50, 1e-3f);
  const auto [rlo, rhi] = extent(ClipToFill(whole, FillKind::Radial, 0.25f, 100, 100));
  EXPECT_NEAR(rlo.x, 0, 1e-3f) << "clockwise from the top: the top right quarter";
  EXPECT_NEAR(rhi.y, 0, 1e-3f);
}

TEST(GeometryTest, GradientColoursByHeight) {
  Mesh mesh = Fan(Outline2D::Rect, 10, 100);
  // The height is measured from the centre: y = -50 gives 0, y = 0 gives 0.5 and y = 50 gives 1.
  ApplyVerticalGradient(mesh, {0, 0, 0, 1}, {1, 1, 1, 1}, 100);
  for (const Vertex& v : mesh)
    EXPECT_NEAR(v.color.r, (v.position.y + 50) / 100, 1e-4f);
}

}  // namespace
