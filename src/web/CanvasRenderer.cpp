/*
 * Connects the scene walk to the canvas painter: DrawFrame runs the walk, which calls back the
 * private overrides, and these turn shapes into screen meshes or pass texts and clips on. Clear
 * starts the painter's command list and so drops whatever was painted before it; DrawFrame closes
 * the list after the walk.
 */
#include "web/CanvasRenderer.h"

namespace mergefort::web {

void CanvasRenderer::DrawFrame(engine::Engine& engine) {
  walk_.Walk(engine, *this);
  painter_.End();
}

void CanvasRenderer::Clear(Color background) {
  painter_.Begin(background);
}

void CanvasRenderer::SetClip(const std::optional<engine::Rect>& clip) {
  painter_.SetClip(clip);
}

void CanvasRenderer::PaintShape(const client::ShapeStyle& style, Vec2 size,
                                const client::Pose& pose, float alpha,
                                std::optional<client::FillKind> fill, float fillAmount, int flip) {
  // FillMesh takes no separate opacity, so the fade has to be in the style's colours before the
  // mesh is made.
  Mesh mesh = client::ShownMesh(client::Faded(style, alpha), size, fill, fillAmount, flip);
  // The mesh is built at its own size first; the pose then places each vertex on the screen.
  client::Transform(mesh, [&](Vec2 p) { return pose.Place(p); });
  painter_.FillMesh(mesh);
}

// Point by point: a path's edges fall where the camera puts them, not where the pose rounds them.
void CanvasRenderer::PaintWorldShape(const client::ShapeStyle& style, Vec2 size,
                                     const client::Pose& /*pose*/,
                                     const std::function<Vec2(Vec2)>& onScreen) {
  Mesh mesh = client::ShapeMesh(style, size.x, size.y);
  client::Transform(mesh, onScreen);
  painter_.FillMesh(mesh);
}

void CanvasRenderer::PaintMesh(const Mesh& mesh) {
  painter_.FillMesh(mesh);
}

void CanvasRenderer::PaintText(const std::string& text, const client::TextStyle& style, Vec2 centre,
                               Vec2 scale, float angleDegrees, Color color) {
  painter_.DrawText(text, style, centre, scale, angleDegrees, color);
}

// Layout and painting use the same canvas font, and repeated questions are answered from the
// painter's kept widths.
float CanvasRenderer::MeasureText(const std::string& text, int size, bool bold) {
  return painter_.MeasureWidth(text, size, bold);
}

}  // namespace mergefort::web
