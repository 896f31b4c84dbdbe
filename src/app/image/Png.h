// PNG files of rendered frames, written without an image library: 8-bit RGBA, one IDAT chunk, a
// zlib stream of one fixed-Huffman deflate block whose matches come from a small LZ77 search.
// Rendered screens are mostly flat colour, which that compresses well enough.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/Result.h"

namespace mergefort {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

[[nodiscard]] uint32_t Adler32(std::span<const uint8_t> bytes);  // as zlib streams end with it
// A complete zlib stream (header, deflate data, Adler-32) of `bytes`.
[[nodiscard]] std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> bytes);
[[nodiscard]] std::vector<uint8_t> EncodePng(const Image& image);
// Writes the PNG of `image` to `path`; the failure names the file and the reason.
Status WritePng(const std::string& path, const Image& image);

}  // namespace mergefort
