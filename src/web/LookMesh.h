// The meshes of sprite looks as the canvas paints them: a look at a size and tint, the light sweep
// of a shining sprite, a mirrored mesh and a sprite's fill kind. Pure geometry over the desktop
// client's Geometry.h, made as the desktop renderer makes them (app/client/Renderer.cpp), so that
// the page shows the desktop's picture.
#pragma once

#include <optional>

#include "app/client/Geometry.h"
#include "app/client/SpriteLooks.h"
#include "engine/Sprite.h"

namespace mergefort::web {

using client::FillKind;
using client::Mesh;
using client::SpriteLook;
using engine::Color;

// A colour with every channel times that of another (tints).
Color Multiply(Color a, Color b);

// The mesh of a look at w x h pixels: a border ring and the inside, or the whole shape.
[[nodiscard]] Mesh LookMesh(const SpriteLook& look, float w, float h, Color tint);
// The light sweep of a shining sprite: a band of the sprite's own shape around `location` (0 at
// its left edge, 1 at its right), white and half transparent.
[[nodiscard]] Mesh ShineMesh(const Mesh& shape, float location, float w, float h, float alpha);
// Mirrors a mesh in its own frame.
void FlipMesh(Mesh& mesh, engine::Sprite::Flip flip);
// How a sprite's fill clips it; none for a sprite drawn whole.
std::optional<FillKind> FillKindOf(engine::Sprite::Fill fill);

}  // namespace mergefort::web
