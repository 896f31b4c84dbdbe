// Reading back the PNG files the client writes, from the formats' definitions rather than through
// the encoder's own code: a small inflater for the blocks it may write (stored and fixed-Huffman)
// and a decoder for 8-bit RGBA images whose rows use no filter.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "app/image/Png.h"
#include "engine/PrefsFormat.h"
#include "support/TempDir.h"

namespace mergefort::testing {

using engine::Crc32;
using mergefort::Adler32;
using mergefort::Image;

// Reads four bytes from `at`, most significant first, so 00 00 01 02 gives 258. It checks no
// bounds: the caller makes sure that `at + 4` stays within `bytes`.
inline uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
         (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// A small inflater for what the encoder may write (stored and fixed-Huffman blocks), written from
// the format's definition so that the encoder is checked against an independent reading.
class Inflater {
 public:
  // The span only borrows the bytes, so they must outlive the inflater.
  explicit Inflater(std::span<const uint8_t> in) : in_(in) {}

  // Appends the decoded blocks to `out` until one carries the last-block flag. A block type other
  // than 0 or 1 ends the run with false. Input that stops between blocks ends it too: the missing
  // bits read as zero, which looks like a stored block whose length check then fails.
  bool Run(std::vector<uint8_t>& out) {
    for (bool last = false; !last;) {
      last = Bit() == 1;
      const uint32_t type = Bits(2);
      if (type == 0) {
        if (!Stored(out))
          return false;
      } else if (type == 1) {
        if (!Fixed(out))
          return false;
      } else {
        return false;
      }
      // Stored returns true even when its data ran out and zeros were appended, so the flag has to
      // be tested here as well.
      if (failed_)
        return false;
    }
    return !failed_;
  }
  // Counts a partly read byte as read: 17 bits make 3 bytes.
  size_t bytesRead() const { return (pos_ + 7) / 8; }

 private:
  // Takes the bits of a byte from the lowest up. Past the end it returns 0 and sets `failed_`,
  // which stays set, so callers may test it after several reads.
  uint32_t Bit() {
    if (pos_ / 8 >= in_.size()) {
      failed_ = true;
      return 0;
    }
    const uint32_t b = (in_[pos_ / 8] >> (pos_ % 8)) & 1u;
    ++pos_;
    return b;
  }
  // The first bit read becomes the lowest of the value: 1, 1, 0 gives 3. With n = 0 nothing is
  // read and the result is 0, as codes without extra bits need.
  uint32_t Bits(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
      v |= Bit() << i;
    return v;
  }
  // A Huffman code of the fixed tables, read most significant bit first.
  int LiteralOrLength() {
    uint32_t code = 0;
    // No code is the start of a longer one, so the first range that fits decides. The bits
    // 00110000 are 0x18 after seven, above 0x17, and 0x30 after eight, which is literal 0.
    for (int len = 1; len <= 9; ++len) {
      code = (code << 1) | Bit();
      if (len == 7 && code <= 0x17)
        return static_cast<int>(256 + code);
      if (len == 8 && code >= 0x30 && code <= 0xBF)
        return static_cast<int>(code - 0x30);
      if (len == 8 && code >= 0xC0 && code <= 0xC7)
        return static_cast<int>(280 + code - 0xC0);
      if (len == 9 && code >= 0x190)
        return static_cast<int>(144 + code - 0x190);
    }
    failed_ = true;
    return 256;
  }
  bool Stored(std::vector<uint8_t>& out) {
    // The lengths of a stored block start on a byte boundary: position 3 moves to 8, and 8 stays.
    pos_ = (pos_ + 7) / 8 * 8;
    const uint32_t len = Bits(16), nlen = Bits(16);
    // The second length is the first with its bits inverted: 5 goes with 0xFFFA.
    if ((len ^ 0xFFFF) != nlen)
      return false;
    for (uint32_t i = 0; i < len; ++i)
      out.push_back(static_cast<uint8_t>(Bits(8)));
    return true;
  }
  bool Fixed(std::vector<uint8_t>& out) {
    // Both tables are indexed by symbol - 257. Symbol 265 has base 11 and one extra bit, so it
    // means a length of 11 or 12.
    static const int kLengthBase[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    for (;;) {
      const int symbol = LiteralOrLength();
      if (failed_)
        return false;
      if (symbol < 256) {
        out.push_back(static_cast<uint8_t>(symbol));
        continue;
      }
      if (symbol == 256)
        return true;
      // Symbols 286 and 287 have codes but no length, and would index past the tables.
      if (symbol > 285)
        return false;
      const int length =
          kLengthBase[symbol - 257] + static_cast<int>(Bits(kLengthExtra[symbol - 257]));
      // The distance code is five bits, highest first, while its extra bits are read lowest first.
      uint32_t dcode = 0;
      for (int i = 0; i < 5; ++i)
        dcode = (dcode << 1) | Bit();
      if (dcode > 29)
        return false;
      int base = 1, extra = 0;
      // The base is 1 plus the sizes of the ranges of the codes before it. For code 4 these are 1,
      // 1, 1 and 1, so the base is 5, and its one extra bit gives 5 or 6.
      for (uint32_t c = 0; c < dcode; ++c) {
        extra = c < 2 ? 0 : static_cast<int>(c / 2 - 1);
        base += 1 << extra;
      }
      extra = dcode < 2 ? 0 : static_cast<int>(dcode / 2 - 1);
      const int distance = base + static_cast<int>(Bits(extra));
      // A distance beyond the output so far would point before its start.
      if (distance > static_cast<int>(out.size()))
        return false;
      // Copies byte by byte because the source may overlap what is being written: distance 1 and
      // length 5 repeat the last byte five times.
      for (int i = 0; i < length; ++i)
        out.push_back(out[out.size() - distance]);
    }
  }

  std::span<const uint8_t> in_;
  // Counted in bits, not bytes.
  size_t pos_ = 0;
  bool failed_ = false;
};

// Strips the two header bytes and the four checksum bytes around the deflate data, and checks the
// checksum against the decoded bytes.
inline std::vector<uint8_t> ZlibInflate(const std::vector<uint8_t>& stream) {
  EXPECT_GE(stream.size(), 6u);
  EXPECT_EQ((stream[0] * 256 + stream[1]) % 31, 0) << "header check bits";
  EXPECT_EQ(stream[0] & 0x0F, 8) << "deflate";
  std::vector<uint8_t> out;
  Inflater inflater(std::span<const uint8_t>(stream).subspan(2, stream.size() - 6));
  EXPECT_TRUE(inflater.Run(out)) << "the deflate data decodes";
  EXPECT_EQ(inflater.bytesRead(), stream.size() - 6) << "nothing between the data and the checksum";
  EXPECT_EQ(BigEndian(stream, stream.size() - 4), Adler32(out));
  return out;
}

// The image in a PNG file's bytes; a failed expectation names what is wrong with the file.
inline Image DecodePng(const std::vector<uint8_t>& png) {
  Image image;
  if (png.size() < 8 || std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8) != 0) {
    ADD_FAILURE() << "not a PNG signature";
    return image;
  }
  std::vector<uint8_t> idat;
  // A chunk is length, type, data and checksum, 12 bytes besides the data.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = BigEndian(png, at);
    if (at + 12 + length > png.size()) {
      ADD_FAILURE() << "chunk runs past the end of the file";
      return {};
    }
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    // The checksum covers the type and the data but not the length field.
    EXPECT_EQ(BigEndian(png, at + 8 + length),
              Crc32(std::span<const uint8_t>(png).subspan(at + 4, 4 + length)))
        << type;
    if (type == "IHDR") {
      image.width = static_cast<int>(BigEndian(png, at + 8));
      image.height = static_cast<int>(BigEndian(png, at + 12));
      EXPECT_EQ(png[at + 16], 8) << "bit depth";
      EXPECT_EQ(png[at + 17], 6) << "RGBA";
    }
    // The IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
    if (type == "IDAT")
      idat.insert(idat.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
    at += 12 + length;
  }
  const std::vector<uint8_t> raw = ZlibInflate(idat);
  const size_t stride = static_cast<size_t>(image.width) * 4;
  // Each row has a filter byte before its pixels: 2x3 pixels need (8 + 1) * 3 = 27 bytes. The row
  // slices below rely on this size.
  if (raw.size() != (stride + 1) * image.height) {
    ADD_FAILURE() << "the pixel data does not fit " << image.width << "x" << image.height;
    return {};
  }
  for (int y = 0; y < image.height; ++y) {
    const auto row = raw.begin() + static_cast<ptrdiff_t>(y * (stride + 1));
    EXPECT_EQ(*row, 0) << "row " << y << " filter";
    image.rgba.insert(image.rgba.end(), row + 1, row + 1 + static_cast<ptrdiff_t>(stride));
  }
  return image;
}

// A file that cannot be read gives no bytes, and so fails as a missing signature.
inline Image ReadPngFile(const std::string& path) {
  return DecodePng(ReadFileBytes(path));
}

}  // namespace mergefort::testing
