#include "app/image/Png.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/PrefsFormat.h"

namespace mergefort {

namespace {

// ---- deflate -----------------------------------------------------------------------------------

// Deflate writes bits from the least significant end; Huffman codes go most significant bit
// first, so they are reversed on the way in.
class BitWriter {
 public:
  void Bits(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      acc_ |= ((value >> i) & 1u) << filled_;
      if (++filled_ == 8)
        Flush();
    }
  }
  void Code(uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i)
      Bits((code >> i) & 1u, 1);
  }
  std::vector<uint8_t> Finish() {
    if (filled_ > 0)
      Flush();
    return std::move(out_);
  }

 private:
  void Flush() {
    out_.push_back(static_cast<uint8_t>(acc_));
    acc_ = 0;
    filled_ = 0;
  }
  std::vector<uint8_t> out_;
  uint32_t acc_ = 0;
  int filled_ = 0;
};

// The fixed literal/length code of deflate.
void WriteLiteralOrLength(BitWriter& w, int symbol) {
  if (symbol < 144) {
    w.Code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    w.Code(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    w.Code(symbol - 256, 7);
  } else {
    w.Code(0xC0 + symbol - 280, 8);
  }
}

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

template <size_t N>
int CodeIndex(const std::array<int, N>& base, int value) {
  int index = 0;
  while (index + 1 < static_cast<int>(N) && base[index + 1] <= value)
    ++index;
  return index;
}

void WriteMatch(BitWriter& w, int length, int distance) {
  const int li = CodeIndex(kLengthBase, length);
  WriteLiteralOrLength(w, 257 + li);
  w.Bits(length - kLengthBase[li], kLengthExtra[li]);
  const int di = CodeIndex(kDistanceBase, distance);
  w.Code(di, 5);
  w.Bits(distance - kDistanceBase[di], kDistanceExtra[di]);
}

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kWindow = 32768;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 32;  // candidates tried per position: speed over the last few bytes

uint32_t Hash3(const uint8_t* p) {
  const uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
  return (v * 2654435761u) >> (32 - kHashBits);
}

// Greedy LZ77 over hash chains of three-byte prefixes, into one final fixed-Huffman block.
std::vector<uint8_t> Deflate(std::span<const uint8_t> in) {
  BitWriter w;
  w.Bits(1, 1);  // final block
  w.Bits(1, 2);  // fixed Huffman codes
  const int n = static_cast<int>(in.size());
  std::vector<int> head(1 << kHashBits, -1);
  std::vector<int> previous(n, -1);
  auto insert = [&](int pos) {
    if (pos + kMinMatch > n)
      return;
    const uint32_t h = Hash3(&in[pos]);
    previous[pos] = head[h];
    head[h] = pos;
  };
  int pos = 0;
  while (pos < n) {
    int bestLength = 0, bestDistance = 0;
    if (pos + kMinMatch <= n) {
      const int limit = std::min(kMaxMatch, n - pos);
      int candidate = head[Hash3(&in[pos])];
      for (int tries = 0; candidate >= 0 && pos - candidate <= kWindow && tries < kMaxChain;
           ++tries, candidate = previous[candidate]) {
        int length = 0;
        while (length < limit && in[candidate + length] == in[pos + length])
          ++length;
        if (length > bestLength) {
          bestLength = length;
          bestDistance = pos - candidate;
          if (length == limit)
            break;
        }
      }
    }
    if (bestLength >= kMinMatch) {
      WriteMatch(w, bestLength, bestDistance);
      for (int i = 0; i < bestLength; ++i)
        insert(pos + i);
      pos += bestLength;
    } else {
      WriteLiteralOrLength(w, in[pos]);
      insert(pos);
      ++pos;
    }
  }
  WriteLiteralOrLength(w, 256);  // end of block
  return w.Finish();
}

// ---- PNG ---------------------------------------------------------------------------------------

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], std::span<const uint8_t> data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const std::span<const uint8_t> covered(out.data() + typeAt, out.size() - typeAt);
  PutBigEndian(out, engine::Crc32(covered));  // the same CRC-32 as PNG chunks use
}

}  // namespace

uint32_t Adler32(std::span<const uint8_t> bytes) {
  constexpr uint32_t kMod = 65521;
  uint32_t a = 1, b = 0;
  for (uint8_t byte : bytes) {
    a = (a + byte) % kMod;
    b = (b + a) % kMod;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> out = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
  const std::vector<uint8_t> body = Deflate(bytes);
  out.insert(out.end(), body.begin(), body.end());
  PutBigEndian(out, Adler32(bytes));
  return out;
}

std::vector<uint8_t> EncodePng(const Image& image) {
  const size_t stride = static_cast<size_t>(image.width) * 4;
  // Every row starts with its filter type; 0 leaves the bytes as they are and lets the matcher
  // find the repeats (runs along a row, the row above at one stride back).
  std::vector<uint8_t> raw;
  raw.reserve((stride + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    const auto row = image.rgba.begin() + static_cast<ptrdiff_t>(y * stride);
    raw.insert(raw.end(), row, row + static_cast<ptrdiff_t>(stride));
  }
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(image.width));
  PutBigEndian(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", ZlibCompress(raw));
  PutChunk(out, "IEND", {});
  return out;
}

Status WritePng(const std::string& path, const Image& image) {
  const std::vector<uint8_t> bytes = EncodePng(image);
  // Written beside the target and renamed over it, so that a failed write (a full disk) leaves
  // whatever picture was there before rather than half a file.
  const std::string temporary = path + ".tmp";
  std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
  if (file)
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  if (file)
    file.close();
  const int writeError = errno;
  std::error_code ec;
  if (!file) {
    std::filesystem::remove(temporary, ec);
    return Failure{"cannot write " + path + ": " + std::strerror(writeError)};
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    const std::string why = ec.message();
    std::filesystem::remove(temporary, ec);
    return Failure{"cannot write " + path + ": " + why};
  }
  return Done{};
}

}  // namespace mergefort
