/*
 * Builds filled shapes and borders as triangle lists, three vertices to a triangle, around the
 * origin with y pointing down. Outlines are closed loops of points running clockwise from the top
 * centre; AppendFan and AppendRing turn them into triangles. ClipToFill then cuts a mesh down to a
 * share of the shape, and ApplyVerticalGradient colours it by height. Both rely on the centred
 * coordinates, so Transform has to come after them.
 */
#include "app/client/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mergefort::client {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Segments for a quarter of a circle of this radius: smooth at any size, cheap when small.
int QuarterSegments(float radius) {
  // A radius of 30 gives 10 segments; up to 9 it stays at 3, and above 69 at 24.
  return std::clamp(static_cast<int>(std::ceil(radius / 3)), 3, 24);
}

// Clockwise from the top means increasing angles in y-down screen space, measured from -y.
Vec2 Direction(float clockwiseFromTop) {
  // Angle 0 gives (0, -1), the top, and a quarter turn gives (1, 0), the right.
  return {std::sin(clockwiseFromTop), -std::cos(clockwiseFromTop)};
}

void Arc(Outline& out, Vec2 centre, float rx, float ry, float from, float to, int segments) {
  // Both ends are included, so an arc adds segments + 1 points.
  for (int i = 0; i <= segments; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
    const Vec2 d = Direction(a);
    out.push_back({centre.x + d.x * rx, centre.y + d.y * ry});
  }
}

Outline RoundRectOutline(float w, float h, float r, int segments) {
  const float hw = w / 2, hh = h / 2;
  // Starts and ends at the middle of the top edge, like the other shapes. The straight edges need
  // no points of their own: they are the gaps between one corner's arc and the next. With a radius
  // of 0, each arc collapses to repeated points in its corner.
  Outline out{{0, -hh}};
  Arc(out, {hw - r, -hh + r}, r, r, 0, kPi / 2, segments);
  Arc(out, {hw - r, hh - r}, r, r, kPi / 2, kPi, segments);
  Arc(out, {-hw + r, hh - r}, r, r, kPi, 3 * kPi / 2, segments);
  Arc(out, {-hw + r, -hh + r}, r, r, 3 * kPi / 2, 2 * kPi, segments);
  out.push_back({0, -hh});
  return out;
}

Outline EllipseOutline(float w, float h, int segments) {
  Outline out;
  // segments counts for a quarter turn, hence four times as many for the full ellipse.
  Arc(out, {0, 0}, w / 2, h / 2, 0, 2 * kPi, segments * 4);
  out.back() = out.front();  // exactly closed
  return out;
}

Outline StarOutline(float w, float h) {
  constexpr int kPoints = 5;
  constexpr float kInner = 0.45f;  // inner radius over outer
  Outline out;
  // Even steps are the tips and odd ones the notches, 36 degrees apart. The eleventh point falls
  // on the first and is then set equal to it, since sine and cosine of a full turn are not exact.
  for (int i = 0; i <= 2 * kPoints; ++i) {
    const float scale = i % 2 == 0 ? 1.0f : kInner;
    const Vec2 d = Direction(kPi * static_cast<float>(i) / kPoints);
    out.push_back({d.x * w / 2 * scale, d.y * h / 2 * scale});
  }
  out.back() = out.front();
  return out;
}

float ClampRadius(float radius, float w, float h) {
  return std::clamp(radius, 0.0f, std::min(w, h) / 2);
}

Outline MakeOutlineSized(Outline2D shape, float w, float h, float radius, int segments) {
  const float hw = w / 2, hh = h / 2;
  switch (shape) {
    case Outline2D::Rect:
      // The top centre is not a corner, but starting there keeps the starting point the same for
      // all shapes.
      return {{0, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}, {-hw, -hh}, {0, -hh}};
    case Outline2D::RoundRect:
      return RoundRectOutline(w, h, radius, segments);
    case Outline2D::Ellipse:
      return EllipseOutline(w, h, segments);
    case Outline2D::Diamond:
      return {{0, -hh}, {hw, 0}, {0, hh}, {-hw, 0}, {0, -hh}};
    case Outline2D::Star:
      return StarOutline(w, h);
    case Outline2D::Triangle:
      return {{0, -hh}, {hw, hh}, {-hw, hh}, {0, -hh}};
  }
  return {};
}

int SegmentsFor(Outline2D shape, float w, float h, float radius) {
  // An ellipse ignores the corner radius, so its longer half-axis decides how fine it is.
  if (shape == Outline2D::Ellipse)
    return QuarterSegments(std::max(w, h) / 2);
  return QuarterSegments(radius);
}

// ---- clipping ----------------------------------------------------------------------------------

struct HalfPlane {
  Vec2 normal;  // keeps points p with dot(normal, p) >= offset
  float offset;
};

float Side(const HalfPlane& plane, Vec2 p) {
  // Zero on the edge, positive on the side that is kept.
  return plane.normal.x * p.x + plane.normal.y * p.y - plane.offset;
}

Vertex Between(const Vertex& a, const Vertex& b, float t) {
  // Colour is mixed along with position, so a cut edge keeps the shade it had in the whole
  // triangle.
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
          {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
           mix(a.color.a, b.color.a)}};
}

// Sutherland-Hodgman of one convex polygon against one half-plane.
std::vector<Vertex> ClipPolygon(const std::vector<Vertex>& polygon, const HalfPlane& plane) {
  std::vector<Vertex> out;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vertex& a = polygon[i];
    const Vertex& b = polygon[(i + 1) % polygon.size()];
    const float sa = Side(plane, a.position), sb = Side(plane, b.position);
    // A point exactly on the edge counts as inside and is kept.
    if (sa >= 0)
      out.push_back(a);
    // The edge crosses the line, so the crossing point is added. With sa = 3 and sb = -1, t is 3 /
    // 4, three quarters of the way from a to b. The signs differ here, so the divisor cannot be 0.
    if ((sa >= 0) != (sb >= 0))
      out.push_back(Between(a, b, sa / (sa - sb)));
  }
  return out;
}

void ClipInto(const Mesh& mesh, const std::vector<HalfPlane>& planes, Mesh& out) {
  for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
    // Each triangle is cut by one half-plane after another and so must lie inside all of them. A
    // cut can add a corner, which is why the result is split into a fan again.
    std::vector<Vertex> polygon = {mesh[i], mesh[i + 1], mesh[i + 2]};
    for (const HalfPlane& plane : planes) {
      polygon = ClipPolygon(polygon, plane);
      // Fewer than three corners leave no area, and the fan loop below then adds nothing.
      if (polygon.size() < 3)
        break;
    }
    for (size_t k = 1; k + 1 < polygon.size(); ++k) {
      out.push_back(polygon[0]);
      out.push_back(polygon[k]);
      out.push_back(polygon[k + 1]);
    }
  }
}

// The points clockwise from `from` up to `to` around the centre, for a sweep of at most half a
// turn: inside two half-planes through the centre.
std::vector<HalfPlane> Sector(float from, float to) {
  // For 0 to half a turn, both normals come out as (1, 0), which keeps the right half. Beyond half
  // a turn, two half-planes can no longer describe the sector, so ClipToFill splits larger sweeps.
  const Vec2 a = Direction(from), b = Direction(to);
  return {{{-a.y, a.x}, 0}, {{b.y, -b.x}, 0}};
}

}  // namespace

Outline MakeOutline(Outline2D shape, float w, float h, float radius) {
  const float r = ClampRadius(radius, w, h);
  return MakeOutlineSized(shape, w, h, r, SegmentsFor(shape, w, h, r));
}

Outline MakeInsetOutline(Outline2D shape, float w, float h, float radius, float inset) {
  const float r = ClampRadius(radius, w, h);
  // Taken from the outer size, not the inset one, so that both outlines have the same number of
  // points and AppendRing can pair them by index.
  const int segments = SegmentsFor(shape, w, h, r);
  // An inset of more than half the size shrinks the shape to nothing instead of turning it inside
  // out.
  const float iw = std::max(0.0f, w - 2 * inset), ih = std::max(0.0f, h - 2 * inset);
  if (shape == Outline2D::RoundRect) {
    // Concentric corners keep the border the same width all round.
    const float ir = std::clamp(r - inset, 0.0f, std::min(iw, ih) / 2);
    return MakeOutlineSized(shape, iw, ih, ir, segments);
  }
  return MakeOutlineSized(shape, iw, ih, 0, segments);
}

void AppendFan(const Outline& outline, Color color, Mesh& out) {
  // Each triangle joins the origin to two neighbouring points, which works because every outline
  // made here can be seen whole from its centre. The repeated last point closes the fan.
  for (size_t i = 0; i + 1 < outline.size(); ++i) {
    out.push_back({{0, 0}, color});
    out.push_back({outline[i], color});
    out.push_back({outline[i + 1], color});
  }
}

void AppendRing(const Outline& outer, const Outline& inner, Color color, Mesh& out) {
  // Point i of one outline is joined to point i of the other, giving two triangles for each step.
  const size_t n = std::min(outer.size(), inner.size());
  for (size_t i = 0; i + 1 < n; ++i) {
    out.push_back({outer[i], color});
    out.push_back({outer[i + 1], color});
    out.push_back({inner[i + 1], color});
    out.push_back({outer[i], color});
    out.push_back({inner[i + 1], color});
    out.push_back({inner[i], color});
  }
}

Mesh ClipToFill(const Mesh& mesh, FillKind kind, float amount, float w, float h) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount >= 1)
    return mesh;
  Mesh out;
  if (amount <= 0)
    return out;
  switch (kind) {
    case FillKind::Horizontal:
      // Fills from the left: with w = 100 and amount = 0.3, it keeps x up to -20.
      ClipInto(mesh, {{{-1, 0}, -(-w / 2 + w * amount)}}, out);
      break;
    case FillKind::Vertical:
      // Fills from the bottom up: with h = 100 and amount = 0.25, it keeps y from 25 down to the
      // lower edge at 50.
      ClipInto(mesh, {{{0, 1}, h / 2 - h * amount}}, out);
      break;
    case FillKind::Radial: {
      // Goes clockwise from the top. An amount of 0.75 keeps the right half in the first pass and
      // the lower left quarter in the second.
      const float end = 2 * kPi * amount;
      ClipInto(mesh, Sector(0, std::min(end, kPi)), out);
      if (end > kPi)
        ClipInto(mesh, Sector(kPi, end), out);
      break;
    }
  }
  return out;
}

void ApplyVerticalGradient(Mesh& mesh, Color top, Color bottom, float h) {
  for (Vertex& v : mesh) {
    // Maps the top edge, -h / 2, to 0 and the bottom edge to 1. A partly filled shape therefore
    // shows its part of the full gradient, not a squeezed one. A height of 0 gives the top colour.
    const float t = h > 0 ? std::clamp(v.position.y / h + 0.5f, 0.0f, 1.0f) : 0.0f;
    v.color = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
               top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
  }
}

void Transform(Mesh& mesh, const std::function<Vec2(Vec2)>& place) {
  for (Vertex& v : mesh)
    v.position = place(v.position);
}

}  // namespace mergefort::client
