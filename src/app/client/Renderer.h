// Draws one frame of the scene through an SDL renderer — a window's, or a software one over a
// surface for screenshots, so both show exactly the same picture. In order:
//   1. the background colour;
//   2. the world through the main camera: every active ShapeRenderer and TextMesh, lowest first;
//   3. the widgets of the UI in Ui::DrawOrder (panel depth, render queue, widget depth, hierarchy),
//      each clipped to the scroll views above it and faded by its final alpha: sprites as their
//      looks (data/sprites.json), labels as text, and plain Widgets with a colour other than white
//      as filled rectangles (a dimming backdrop, a divider); other widgets draw nothing.
// Shapes are painted once into kept textures and blitted (ShapeTextures), plain rectangles are
// filled as rectangles, texts are kept textures too (TextCache): a software renderer draws a
// busy screen in a few milliseconds.
// Coordinates are UI pixels of the 540x960 screen; a window scales them with its logical size.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "app/client/Geometry.h"
#include "app/client/ShapeStyle.h"
#include "app/client/ShapeTextures.h"
#include "app/client/SpriteLooks.h"
#include "app/client/TextCache.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class Engine;
class Label;
class Log;
class ShapeRenderer;
class Sprite;
class TextMesh;
class Widget;
struct UiDrawItem;
}  // namespace engine

namespace mergefort::client {

class Renderer {
 public:
  static constexpr Color kBackground{0.15f, 0.18f, 0.22f, 1};

  explicit Renderer(SDL_Renderer* sdl, std::string regularFont = MERGEFORT_FONT_PATH,
                    std::string boldFont = MERGEFORT_FONT_BOLD_PATH);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void SetLooks(SpriteLooks looks) { looks_ = std::move(looks); }  // once per session
  // Draws the frame; the caller presents it (window) or reads it back (offscreen).
  void DrawFrame(engine::Engine& engine);

 private:
  // Where a widget's own frame (centre at 0, y down, unscaled pixels) lands on the screen.
  struct Placement {
    Vec2 centre;
    Vec2 scale{1, 1};
    engine::Quat rotation;
    Vec2 Place(Vec2 p) const;
    float AngleDegrees() const;  // of its x axis, clockwise on screen
    // Turned in the screen's plane only, so that a blit turned by AngleDegrees lands the same.
    bool Flat() const;
  };
  static Placement PlacementOf(const engine::Widget& widget);

  void DrawUi(engine::Engine& engine);
  void DrawSprite(const engine::Sprite& sprite, const engine::UiDrawItem& item, engine::Log& log);
  void DrawLabel(const engine::Label& label, const engine::UiDrawItem& item);
  void DrawPlainWidget(const engine::Widget& widget, const engine::UiDrawItem& item);
  void DrawWorld(engine::Engine& engine);
  void DrawShape(const engine::ShapeRenderer& shape, const engine::Camera& camera);
  void DrawTextMesh(const engine::TextMesh& mesh, const engine::Camera& camera);

  // Painting. A shape of `size` own units at `placement`: as rectangles where it is a plain
  // rectangle standing straight, else as a kept texture blitted (turned, mirrored, part of it
  // for a fill), else (a radial fill, a shear) as triangles. `flip` mirrors it in its own frame
  // (SDL_RendererFlip bits). Returns whether any of it shows.
  bool PaintShape(const ShapeStyle& style, Vec2 size, const Placement& placement, float alpha,
                  std::optional<FillKind> fill, float fillAmount, int flip);
  void PaintRects(const ShapeStyle& style, Vec2 size, const Placement& placement, float alpha);
  bool BlitShape(const ShapeStyle& style, Vec2 size, const Placement& placement, float alpha,
                 std::optional<FillKind> fill, float fillAmount, int flip);
  void PaintMesh(const ShapeStyle& style, Vec2 size, const Placement& placement, float alpha,
                 std::optional<FillKind> fill, float fillAmount, int flip);
  void FillMesh(const Mesh& mesh);
  // Draws text centred at `centre` (screen), scaled and turned; the style's size is before scale.
  void DrawText(const std::string& text, const TextStyle& style, Vec2 centre, Vec2 scale,
                float angleDegrees, Color color);
  void SetClip(const std::optional<engine::Rect>& clip);

  SDL_Renderer* sdl_;
  TextCache text_;
  ShapeTextures shapes_;
  SpriteLooks looks_;
  std::vector<SDL_Vertex> vertices_;  // FillMesh's, kept
  bool fontWarned_ = false;
};

// A colour with every channel times that of another (tints).
Color Multiply(Color a, Color b);

}  // namespace mergefort::client
