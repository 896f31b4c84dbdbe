// What one frame of the scene shows, in which order, with which look, pose, tint and clip, handed
// to a painter (ScenePainter.h) — the desktop renderer and the page's canvas renderer paint the
// same walk. In order:
//   1. the background colour;
//   2. the world through the main camera: every active ShapeRenderer and TextMesh, the lowest
//      first (by world height, then sorting order, then scene order), so that what stands on the
//      board covers the board; a text stands on top of the shapes of its own object, as a
//      cannon's level is written on the cannon;
//   3. the widgets of the UI in Ui::DrawOrder (panel depth, render queue, widget depth, hierarchy),
//      each clipped to the scroll views above it and faded by its final alpha: sprites as their
//      looks (data/sprites.json), labels as text, and plain Widgets with a colour other than white
//      as filled rectangles (a dimming backdrop, a divider); other widgets draw nothing.
#pragma once

#include <vector>

#include "app/client/ScenePainter.h"
#include "app/client/SpriteLooks.h"

namespace engine {
class Camera;
class Engine;
class GameObject;
class Label;
class Log;
class ShapeRenderer;
class Sprite;
class TextMesh;
class Widget;
struct UiDrawItem;
}  // namespace engine

namespace mergefort::client {

class SceneWalk {
 public:
  static constexpr Color kBackground{0.15f, 0.18f, 0.22f, 1};

  void SetLooks(SpriteLooks looks) { looks_ = std::move(looks); }  // once per session
  // Hands the frame of `engine`'s scene to `painter`, from the background up.
  void Walk(engine::Engine& engine, ScenePainter& painter);

 private:
  struct WorldItem {
    float height;
    int sortingOrder;
    bool text;  // at the same height and order, texts go over shapes
    int sequence;
    const engine::ShapeRenderer* shape;  // one of these two
    const engine::TextMesh* textMesh;
  };
  void CollectWorld(const engine::GameObject& object);
  void WalkWorld(ScenePainter& painter);
  static void WalkShape(const engine::ShapeRenderer& shape, const engine::Camera& camera,
                        ScenePainter& painter);
  static void WalkTextMesh(const engine::TextMesh& mesh, const engine::Camera& camera,
                           ScenePainter& painter);
  void WalkUi(engine::Engine& engine, ScenePainter& painter);
  void WalkSprite(const engine::Sprite& sprite, const engine::UiDrawItem& item, engine::Log& log,
                  ScenePainter& painter);
  static void WalkLabel(const engine::Label& label, const engine::UiDrawItem& item,
                        ScenePainter& painter);
  static void WalkPlainWidget(const engine::Widget& widget, const engine::UiDrawItem& item,
                              ScenePainter& painter);

  SpriteLooks looks_;
  std::vector<WorldItem> world_;  // the frame's world looks, kept from frame to frame
};

}  // namespace mergefort::client
