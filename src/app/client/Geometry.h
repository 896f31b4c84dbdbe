// Flat shapes as triangle lists: the outlines of sprite looks and world shapes, border rings,
// partial fills (from the left, from the bottom, clockwise from the top) and the move from a
// shape's own frame to the screen. Pure geometry; the renderer hands the result to SDL.
//
// A shape's own frame has its centre at (0, 0), x to the right and y downwards, in the units of
// its width and height. Outlines run clockwise (as seen on screen) from the top centre.
#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"

namespace mergefort::client {

using engine::Color;
using engine::Vec2;

struct Vertex {
  Vec2 position;
  Color color;
};
using Mesh = std::vector<Vertex>;  // three vertices per triangle
using Outline = std::vector<Vec2>;

enum class Outline2D { Rect, RoundRect, Ellipse, Diamond, Star, Triangle };

// The outline of a w x h shape; `radius` rounds a RoundRect's corners (kept within half the
// shorter side). Closed: its last point is its first.
[[nodiscard]] Outline MakeOutline(Outline2D shape, float w, float h, float radius = 0);
// The same outline pulled in by `inset` on every side (a border's inner edge). Point i of the
// result corresponds to point i of MakeOutline with the same shape, so rings can join them.
[[nodiscard]] Outline MakeInsetOutline(Outline2D shape, float w, float h, float radius,
                                       float inset);

// Triangles covering a closed outline that surrounds (0, 0), fanned from there.
void AppendFan(const Outline& outline, Color color, Mesh& out);
// Triangles covering the band between two outlines made point for point (outer, inner).
void AppendRing(const Outline& outer, const Outline& inner, Color color, Mesh& out);

enum class FillKind { Horizontal, Vertical, Radial };
// Keeps the part of a w x h shape that a fill of `amount` (0..1) shows: from the left edge, from
// the bottom edge, or clockwise from the top around the centre.
[[nodiscard]] Mesh ClipToFill(const Mesh& mesh, FillKind kind, float amount, float w, float h);

// Colours every vertex by its height: `top` at y = -h/2 to `bottom` at y = h/2.
void ApplyVerticalGradient(Mesh& mesh, Color top, Color bottom, float h);
// Moves every vertex through `place` (own frame -> screen).
void Transform(Mesh& mesh, const std::function<Vec2(Vec2)>& place);

}  // namespace mergefort::client
