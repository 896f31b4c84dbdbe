// Draws one frame of the scene on the page's canvas: it paints what the scene walk
// (app/client/SceneWalk.h) hands it, as the desktop client's renderer paints the same walk —
// shapes as filled paths, texts in the desktop's fonts, clips as canvas clips — through the
// frame's command list (CanvasPainter).
#pragma once

#include "app/client/SceneWalk.h"
#include "web/CanvasPainter.h"

namespace engine {
class Engine;
}  // namespace engine

namespace mergefort::web {

class CanvasRenderer : private client::ScenePainter {
 public:
  void SetLooks(client::SpriteLooks looks) { walk_.SetLooks(std::move(looks)); }  // per session
  void DrawFrame(engine::Engine& engine);  // paints the frame onto the canvas

 private:
  void Clear(Color background) override;
  void SetClip(const std::optional<engine::Rect>& clip) override;
  void PaintShape(const client::ShapeStyle& style, Vec2 size, const client::Pose& pose, float alpha,
                  std::optional<client::FillKind> fill, float fillAmount, int flip) override;
  void PaintWorldShape(const client::ShapeStyle& style, Vec2 size, const client::Pose& pose,
                       const std::function<Vec2(Vec2)>& onScreen) override;
  void PaintMesh(const Mesh& mesh) override;
  void PaintText(const std::string& text, const client::TextStyle& style, Vec2 centre, Vec2 scale,
                 float angleDegrees, Color color) override;
  float MeasureText(const std::string& text, int size, bool bold) override;

  client::SceneWalk walk_;
  CanvasPainter painter_;
};

}  // namespace mergefort::web
