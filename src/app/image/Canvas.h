// A picture drawn in code: an RGBA image with opaque and blended rectangles, thick lines and the
// bitmap font's text, every operation clipped to the image. Coordinates are pixels from the top
// left corner.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/image/Png.h"

namespace mergefort {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb background);

  int width() const { return image_.width; }
  int height() const { return image_.height; }

  void Fill(int x, int y, int w, int h, Rgb colour);
  // `colour` laid over what is there with the opacity `alpha` (0 … 1).
  void Shade(int x, int y, int w, int h, Rgb colour, double alpha);
  // A line `thickness` pixels wide from one point to the other, ends included.
  void Line(double x0, double y0, double x1, double y1, Rgb colour, int thickness);
  // Text whose first cell has its top left corner at (x, y); each font pixel is scale² pixels.
  void Text(int x, int y, std::string_view text, Rgb colour, int scale);
  // The same text turned a quarter left, read from bottom to top, its first cell's bottom left
  // corner at (x, y): the title of a vertical axis.
  void TextUp(int x, int y, std::string_view text, Rgb colour, int scale);

  const Image& image() const { return image_; }
  Image Take() { return std::move(image_); }

 private:
  void Put(int x, int y, Rgb colour);
  uint8_t* At(int x, int y);

  Image image_;
};

}  // namespace mergefort
