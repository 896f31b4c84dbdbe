// What the world part of a frame draws on the canvas, as the desktop renderer draws it
// (app/client/RendererWorld.cpp): the scene's shapes and texts in drawing order, the lowest first
// (by world height, then sorting order, then scene order), so that what stands on the board covers
// the board; and a shape's top face as a mesh on the screen. A text stands on top of the shapes of
// its own object, as a cannon's level is written on the cannon.
#pragma once

#include <variant>
#include <vector>

#include "app/client/Geometry.h"

namespace engine {
class Camera;
class GameObject;
class ShapeRenderer;
class TextMesh;
}  // namespace engine

namespace mergefort::web {

using client::Mesh;

using WorldLook = std::variant<const engine::ShapeRenderer*, const engine::TextMesh*>;

// The active shapes and texts under `root`, in the order they are drawn.
[[nodiscard]] std::vector<WorldLook> WorldDrawOrder(const engine::GameObject& root);

// The top face of a shape seen through `camera`, in screen pixels; empty when it has no area.
[[nodiscard]] Mesh ShapeMeshOnScreen(const engine::ShapeRenderer& shape,
                                     const engine::Camera& camera);

}  // namespace mergefort::web
