/*
 * Checks the PNG encoder from the inside out: checksums, then the zlib stream, then a whole file,
 * then writing to disk. Compressed data is inflated again and compared with its input, never with
 * fixed compressed bytes, so the compressor may choose its matches freely. The file test walks the
 * chunks itself and gathers the IDAT data before inflating it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/image/Png.h"
#include "engine/PrefsFormat.h"
#include "support/PngReader.h"
#include "support/TempDir.h"

namespace {

using engine::Crc32;
using mergefort::Adler32;
using mergefort::EncodePng;
using mergefort::Image;
using mergefort::ZlibCompress;
using mergefort::testing::BigEndian;
using mergefort::testing::ZlibInflate;

// Returns a view, not a copy: the text must outlive the span, as the string literals passed here
// do.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(PngTest, ChecksumsMatchTheirPublishedCheckValues) {
  EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(Crc32(Bytes("")), 0u);
  EXPECT_EQ(Adler32(Bytes("Wikipedia")), 0x11E60398u);
  EXPECT_EQ(Adler32(Bytes("")), 1u);
}

TEST(PngTest, ZlibStreamInflatesBackToItsInput) {
  std::vector<std::vector<uint8_t>> inputs;
  inputs.push_back({});
  inputs.push_back({42});
  inputs.emplace_back(100000, 7);  // one long run: matches at distance 1, the longest length
  std::vector<uint8_t> noisy;
  // The fixed seed and unsigned wraparound make the sequence the same on every run.
  uint32_t state = 12345;
  for (int i = 0; i < 70000; ++i) {
    state = state * 1103515245u + 12345u;
    // The number of symbols changes every 997 bytes: blocks 0, 7, 14 and so on draw from 256
    // values, the six blocks between them from only 5. At i = 997 the block is 1, so the values
    // are 0 to 4.
    noisy.push_back(static_cast<uint8_t>((state >> 16) % ((i / 997) % 7 == 0 ? 256 : 5)));
  }
  inputs.push_back(noisy);  // stretches of noise and of few symbols, distances up to the window
  std::vector<uint8_t> rows;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 2160; ++x)
      rows.push_back(static_cast<uint8_t>((x / 40 + y / 30) % 3 * 80));
  }
  inputs.push_back(rows);  // a picture's repeats one row back
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.size());
    EXPECT_EQ(ZlibInflate(ZlibCompress(input)), input);
  }
}

TEST(PngTest, FileHasSignatureChunksWithCorrectCrcsAndThePixels) {
  Image image{3, 2, {}};
  for (int i = 0; i < 3 * 2; ++i)
    image.rgba.insert(image.rgba.end(), {uint8_t(i * 40), uint8_t(255 - i), uint8_t(i), 255});
  const std::vector<uint8_t> png = EncodePng(image);
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);

  std::vector<std::string> types;
  std::vector<uint8_t> idat;
  // Starts after the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data and a
  // 4-byte CRC, hence 12 bytes besides the data.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = BigEndian(png, at);
    // Fatal on purpose: the reads below trust this length and would run past the buffer if it were
    // too large.
    ASSERT_LE(at + 12 + length, png.size());
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    types.push_back(type);
    // The CRC covers the type and the data but not the length field, so for IHDR it runs over 4 +
    // 13 = 17 bytes.
    EXPECT_EQ(BigEndian(png, at + 8 + length),
              Crc32(std::span<const uint8_t>(png).subspan(at + 4, 4 + length)))
        << type;
    if (type == "IHDR") {
      ASSERT_EQ(length, 13u);
      EXPECT_EQ(BigEndian(png, at + 8), 3u);
      EXPECT_EQ(BigEndian(png, at + 12), 2u);
      EXPECT_EQ(png[at + 16], 8) << "bit depth";
      EXPECT_EQ(png[at + 17], 6) << "RGBA";
    }
    if (type == "IDAT")
      idat.insert(idat.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
    at += 12 + length;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  std::vector<uint8_t> expected;
  for (int y = 0; y < 2; ++y) {
    expected.push_back(0);  // filter: none
    // A row is 3 pixels of 4 bytes, 12 in all; with its filter byte it takes 13, so the two rows
    // inflate to 26 bytes.
    expected.insert(expected.end(), image.rgba.begin() + y * 12, image.rgba.begin() + y * 12 + 12);
  }
  EXPECT_EQ(ZlibInflate(idat), expected);
}

TEST(PngTest, WriteNamesTheFileItCannotWrite) {
  mergefort::testing::TempDir dir;
  const Image image{1, 1, {1, 2, 3, 255}};
  const std::string good = dir / "shot.png";
  ASSERT_TRUE(mergefort::WritePng(good, image).ok());
  EXPECT_EQ(mergefort::testing::ReadFileBytes(good), EncodePng(image));

  const std::string bad = dir / "no-such-folder/shot.png";
  const mergefort::Status status = mergefort::WritePng(bad, image);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.error().find(bad), std::string::npos) << status.error();

  // A picture that cannot replace the old one (here a folder stands in its way) leaves it be,
  // and no temporary file behind.
  const std::string blocked = dir / "blocked.png";
  // The folder gets something inside so that the check below can tell it was left untouched.
  std::filesystem::create_directories(std::filesystem::path(blocked) / "inside");
  EXPECT_FALSE(mergefort::WritePng(blocked, image).ok());
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(blocked) / "inside"));
  EXPECT_FALSE(std::filesystem::exists(blocked + ".tmp"));
}

}  // namespace
