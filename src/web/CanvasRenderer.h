// Draws one frame of the scene on the page's canvas: the same picture as the desktop client's
// renderer (src/app/client/Renderer.h), from the same scene and widget tree, in the same order —
// the background, the world through the main camera (app/client/WorldLooks.h), then the widgets
// in Ui::DrawOrder, clipped by their scroll views and faded by their alpha: sprites as their
// looks, labels as canvas text in the desktop's fonts, coloured plain widgets as rectangles.
#pragma once

#include "app/client/SpriteLooks.h"
#include "engine/Math.h"
#include "web/CanvasPainter.h"

namespace engine {
class Camera;
class Engine;
class Label;
class Log;
class TextMesh;
class Widget;
struct UiDrawItem;
class Sprite;
}  // namespace engine

namespace mergefort::web {

class CanvasRenderer {
 public:
  static constexpr Color kBackground{0.15f, 0.18f, 0.22f, 1};  // the desktop's

  void SetLooks(client::SpriteLooks looks) { looks_ = std::move(looks); }  // once per session
  void DrawFrame(engine::Engine& engine);  // paints the frame onto the canvas

 private:
  // Where a widget's own frame (centre at 0, y down, unscaled pixels) lands on the screen.
  struct Placement {
    Vec2 centre;
    Vec2 scale{1, 1};
    engine::Quat rotation;
    Vec2 Place(Vec2 p) const;
    float AngleDegrees() const;  // of its x axis, clockwise on screen
  };
  static Placement PlacementOf(const engine::Widget& widget);

  void DrawWorld(engine::Engine& engine);
  void DrawTextMesh(const engine::TextMesh& mesh, const engine::Camera& camera);
  void DrawUi(engine::Engine& engine);
  void DrawSprite(const engine::Sprite& sprite, const engine::UiDrawItem& item, engine::Log& log);
  void DrawLabel(const engine::Label& label, const engine::UiDrawItem& item);
  void DrawPlainWidget(const engine::Widget& widget, const engine::UiDrawItem& item);

  CanvasPainter painter_;
  client::SpriteLooks looks_;
};

}  // namespace mergefort::web
