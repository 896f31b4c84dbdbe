// Writes values in the config table format (big-endian, no padding): the counterpart of the
// game's reader, used by the table compiler.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/BitCast.h"

namespace mergefort {

class TableWriter {
 public:
  void Short(int16_t v) { BigEndian(static_cast<uint16_t>(v), 2); }
  void Int(int32_t v) { BigEndian(static_cast<uint32_t>(v), 4); }
  void Long(int64_t v) { BigEndian(static_cast<uint64_t>(v), 8); }
  void Float(float v) { BigEndian(engine::BitCast<uint32_t>(v), 4); }
  void Double(double v) { BigEndian(engine::BitCast<uint64_t>(v), 8); }
  void Bool(bool v) { Short(v ? 1 : 0); }
  void DateMs(int64_t msSince1970) { Long(msSince1970); }
  // The length counts its own two bytes; the caller keeps text within 32765 bytes.
  void String(std::string_view text) {
    Short(static_cast<int16_t>(text.size() + 2));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }
  void Bytes(const std::vector<uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
  }

  [[nodiscard]] const std::vector<uint8_t>& bytes() const { return bytes_; }
  [[nodiscard]] size_t size() const { return bytes_.size(); }

 private:
  void BigEndian(uint64_t v, int width) {
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
      bytes_.push_back(static_cast<uint8_t>(v >> shift));
  }
  std::vector<uint8_t> bytes_;
};

}  // namespace mergefort
