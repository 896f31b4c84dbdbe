// Hand-made table bytes for the reader tests, written without the table compiler so that the
// reader and the compiler are checked against the format independently.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mergefort::testing {

// "00 01 ff" -> {0x00, 0x01, 0xFF}; spaces are ignored.
inline std::vector<uint8_t> Hex(std::string_view text) {
  std::vector<uint8_t> bytes;
  int pending = -1;
  for (const char c : text) {
    if (c == ' ')
      continue;
    const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    if (pending < 0) {
      pending = digit;
    } else {
      bytes.push_back(static_cast<uint8_t>(pending << 4 | digit));
      pending = -1;
    }
  }
  return bytes;
}

class Bytes {
 public:
  Bytes& Short(int16_t v) { return Big(uint16_t(v), 2); }
  Bytes& Int(int32_t v) { return Big(uint32_t(v), 4); }
  // A string with its length prefix counting the prefix itself.
  Bytes& Str(std::string_view text) {
    Short(int16_t(text.size() + 2));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  Bytes& Raw(const std::vector<uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  [[nodiscard]] std::vector<uint8_t> Take() const { return bytes_; }
  // The bytes cut to their first n.
  [[nodiscard]] std::vector<uint8_t> Cut(size_t n) const {
    return {bytes_.begin(), bytes_.begin() + std::ptrdiff_t(n)};
  }
  [[nodiscard]] size_t size() const { return bytes_.size(); }

 private:
  Bytes& Big(uint64_t v, int width) {
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
      bytes_.push_back(uint8_t(v >> shift));
    return *this;
  }
  std::vector<uint8_t> bytes_;
};

}  // namespace mergefort::testing
