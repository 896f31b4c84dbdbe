#include "app/image/Canvas.h"

#include <algorithm>
#include <cmath>

#include "app/image/BitmapFont.h"

namespace mergefort {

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
  // Stepped along the longer axis, one square of the thickness per step, centred on the line.
  const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
  const double half = (thickness - 1) / 2.0;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    Fill(static_cast<int>(std::lround(x0 + (x1 - x0) * t - half)),
         static_cast<int>(std::lround(y0 + (y1 - y0) * t - half)), thickness, thickness, colour);
  }
}

void Canvas::Text(int x, int y, std::string_view text, Rgb colour, int scale) {
  for (char c : text) {
    const auto& rows = BitmapFont::Rows(c);
    for (int row = 0; row < BitmapFont::kGlyphHeight; ++row)
      for (int col = 0; col < BitmapFont::kGlyphWidth; ++col)
        if (rows[row] & (1 << (BitmapFont::kGlyphWidth - 1 - col)))
          Fill(x + col * scale, y + row * scale, scale, scale, colour);
    x += BitmapFont::kAdvance * scale;
  }
}

void Canvas::TextUp(int x, int y, std::string_view text, Rgb colour, int scale) {
  // A glyph pixel at (col, row) of an upright cell goes to (row, -col) from the corner.
  for (char c : text) {
    const auto& rows = BitmapFont::Rows(c);
    for (int row = 0; row < BitmapFont::kGlyphHeight; ++row)
      for (int col = 0; col < BitmapFont::kGlyphWidth; ++col)
        if (rows[row] & (1 << (BitmapFont::kGlyphWidth - 1 - col)))
          Fill(x + row * scale, y - (col + 1) * scale, scale, scale, colour);
    y -= BitmapFont::kAdvance * scale;
  }
}

}  // namespace mergefort
