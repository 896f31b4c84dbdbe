#include "app/image/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/image/BitmapFont.h"

namespace mergefort {

namespace {

// Every lit pixel of the text's glyphs, as a square of `scale` pixels at the corner that
// `at(glyph index, column, row)` gives.
template <class At>
void DrawGlyphs(Canvas& canvas, std::string_view text, Rgb colour, int scale, const At& at) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto& rows = BitmapFont::Rows(text[i]);
    for (int row = 0; row < BitmapFont::kGlyphHeight; ++row) {
      for (int col = 0; col < BitmapFont::kGlyphWidth; ++col) {
        if (rows[row] & (1 << (BitmapFont::kGlyphWidth - 1 - col))) {
          const auto [px, py] = at(static_cast<int>(i), col, row);
          canvas.Fill(px, py, scale, scale, colour);
        }
      }
    }
  }
}

}  // namespace

Canvas::Canvas(int width, int height, Rgb background) {
  image_.width = std::max(0, width);
  image_.height = std::max(0, height);
  image_.rgba.resize(static_cast<size_t>(image_.width) * image_.height * 4);
  Fill(0, 0, image_.width, image_.height, background);
}

uint8_t* Canvas::At(int x, int y) {
  return &image_.rgba[(static_cast<size_t>(y) * image_.width + x) * 4];
}

void Canvas::Put(int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height)
    return;
  uint8_t* p = At(x, y);
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
  p[3] = 255;
}

void Canvas::Fill(int x, int y, int w, int h, Rgb colour) {
  for (int py = std::max(0, y); py < std::min(image_.height, y + h); ++py)
    for (int px = std::max(0, x); px < std::min(image_.width, x + w); ++px)
      Put(px, py, colour);
}

void Canvas::Shade(int x, int y, int w, int h, Rgb colour, double alpha) {
  const double a = std::clamp(alpha, 0.0, 1.0);
  auto mix = [a](uint8_t under, uint8_t over) {
    return static_cast<uint8_t>(std::lround(under + (over - under) * a));
  };
  for (int py = std::max(0, y); py < std::min(image_.height, y + h); ++py) {
    for (int px = std::max(0, x); px < std::min(image_.width, x + w); ++px) {
      uint8_t* p = At(px, py);
      p[0] = mix(p[0], colour.r);
      p[1] = mix(p[1], colour.g);
      p[2] = mix(p[2], colour.b);
    }
  }
}

void Canvas::Line(double x0, double y0, double x1, double y1, Rgb colour, int thickness) {
  // Stepped along the longer axis, one square of the thickness per step on the nearest pixel.
  const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
  const int back = (thickness - 1) / 2;  // of the square's corner, to centre it on the line
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    Fill(static_cast<int>(std::lround(x0 + (x1 - x0) * t)) - back,
         static_cast<int>(std::lround(y0 + (y1 - y0) * t)) - back, thickness, thickness, colour);
  }
}

void Canvas::Text(int x, int y, std::string_view text, Rgb colour, int scale) {
  DrawGlyphs(*this, text, colour, scale, [&](int i, int col, int row) {
    return std::pair{x + (i * BitmapFont::kAdvance + col) * scale, y + row * scale};
  });
}

void Canvas::TextUp(int x, int y, std::string_view text, Rgb colour, int scale) {
  // Turned a quarter left: a glyph's columns run up the image, its rows to the right.
  DrawGlyphs(*this, text, colour, scale, [&](int i, int col, int row) {
    return std::pair{x + row * scale, y - (i * BitmapFont::kAdvance + col + 1) * scale};
  });
}

}  // namespace mergefort
