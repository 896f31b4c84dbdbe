// Draws one frame of the scene through an SDL renderer — a window's, or a software one over a
// surface for screenshots, so both show exactly the same picture: it paints what the scene walk
// (SceneWalk.h) hands it. Shapes are painted once into kept textures and blitted (ShapeTextures),
// plain rectangles are filled as rectangles, texts are kept textures too (TextCache): a software
// renderer draws a busy screen in a few milliseconds.
// Coordinates are UI pixels of the 540x960 screen; a window scales them with its logical size.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "app/client/SceneWalk.h"
#include "app/client/ShapeTextures.h"
#include "app/client/TextCache.h"

namespace engine {
class Engine;
}  // namespace engine

namespace mergefort::client {

class Renderer : private ScenePainter {
 public:
  static constexpr Color kBackground = SceneWalk::kBackground;

  explicit Renderer(SDL_Renderer* sdl, std::string regularFont = MERGEFORT_FONT_PATH,
                    std::string boldFont = MERGEFORT_FONT_BOLD_PATH);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void SetLooks(SpriteLooks looks) { walk_.SetLooks(std::move(looks)); }  // once per session
  // Draws the frame; the caller presents it (window) or reads it back (offscreen).
  void DrawFrame(engine::Engine& engine);

 private:
  void Clear(Color background) override;
  void SetClip(const std::optional<engine::Rect>& clip) override;
  // As rectangles where it is a plain rectangle standing straight, else as a kept texture blitted
  // (turned, mirrored, part of it for a fill), else (a radial fill, a shear) as triangles.
  void PaintShape(const ShapeStyle& style, Vec2 size, const Pose& pose, float alpha,
                  std::optional<FillKind> fill, float fillAmount, int flip) override;
  void PaintWorldShape(const ShapeStyle& style, Vec2 size, const Pose& pose,
                       const std::function<Vec2(Vec2)>& onScreen) override;
  void PaintMesh(const Mesh& mesh) override;
  void PaintText(const std::string& text, const TextStyle& style, Vec2 centre, Vec2 scale,
                 float angleDegrees, Color color) override;
  float MeasureText(const std::string& text, int size, bool bold) override;

  void PaintRects(const ShapeStyle& style, Vec2 size, const Pose& pose, float alpha);
  bool BlitShape(const ShapeStyle& style, Vec2 size, const Pose& pose, float alpha,
                 std::optional<FillKind> fill, float fillAmount, int flip);

  SDL_Renderer* sdl_;
  SceneWalk walk_;
  TextCache text_;
  ShapeTextures shapes_;
  std::vector<SDL_Vertex> vertices_;  // PaintMesh's, kept
  bool fontWarned_ = false;
};

}  // namespace mergefort::client
