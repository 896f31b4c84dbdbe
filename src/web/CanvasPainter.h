// Paints on the page's canvas. A frame's drawing is kept as a list of commands — meshes as filled
// paths, texts, clip rectangles — and handed to the page in one call at its end (web/page.js,
// CanvasPaint.paint), since a call out of the WebAssembly costs far more than a command.
//
// Commands are floats, each an opcode and its operands (coordinates in screen pixels, colours
// 0..1):
//   1 clear     r g b
//   2 clip      x y w h            (w < 0: no clip)
//   3 solid     n r g b a, then n vertices (x y), three per triangle
//   4 gradient  n x0 y0 r0 g0 b0 a0 x1 y1 r1 g1 b1 a1, then n vertices: the colours run linearly
//               from the first point to the second
//   5 text      offset length size bold align wrap cx cy sx sy angle r g b a
//               (the UTF-8 bytes at offset..offset+length of the frame's text buffer; align 0
//               left, 1 centre, 2 right; wrap: the width to wrap at, 0 for one line; the text is
//               centred on (cx, cy), scaled by (sx, sy) and turned by `angle` radians)
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/client/Geometry.h"
#include "app/client/TextStyle.h"

namespace mergefort::web {

using client::Mesh;
using client::TextStyle;
using engine::Color;
using engine::Vec2;

class CanvasPainter {
 public:
  // A new frame, cleared to `background`. By reference: with tail calls on, Debian's emscripten
  // (3.1.6) releases the stack copy of a struct passed by value before the tail call that reads
  // it, so a caller forwarding its colour here would paint whatever the stack holds by then.
  void Begin(const Color& background);
  // Triangles, each of one colour or coloured linearly (as a vertical gradient is): runs of
  // triangles alike go out as one path, so that no seam shows where they meet.
  void FillMesh(const Mesh& mesh);
  void DrawText(const std::string& text, const TextStyle& style, Vec2 centre, Vec2 scale,
                float angleDegrees, Color color);
  void SetClip(const std::optional<engine::Rect>& clip);
  void End();  // hands the frame to the page

  // The width of one line of text in the canvas's font, kept per text, size and face.
  [[nodiscard]] float MeasureWidth(const std::string& text, int size, bool bold);

 private:
  void Solid(const Mesh& mesh, size_t begin, size_t end);
  void Gradient(const Mesh& mesh, size_t begin, size_t end);
  void Vertices(const Mesh& mesh, size_t begin, size_t end);
  void Push(std::initializer_list<float> values);
  void PushColor(Color c);

  std::vector<float> commands_;
  std::string texts_;  // the frame's texts, one after another
  std::map<std::tuple<std::string, int, bool>, float> widths_;
};

}  // namespace mergefort::web
