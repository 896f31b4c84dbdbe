// The bytes of the preferences file. All numbers are little-endian:
//
//   offset  size  content
//   0       4     magic "MFPF"
//   4       4     format version, u32 (this is version 1)
//   8       4     payload size in bytes, u32
//   12      4     CRC-32 of the payload (the IEEE polynomial, as zlib's crc32)
//   16      ...   payload:
//                   u32 entry count, then per entry, in ascending byte order of the keys:
//                     u32 key length, the key's bytes
//                     u8 type: 1 int, 2 float, 3 string
//                     int: i32 | float: u32, the IEEE-754 binary32 bits | string: u32 length, bytes
//
// A file is exactly 16 + payload size bytes. Keys are unique; strings are kept byte for byte.
// A new layout gets a new version; a reader refuses versions it does not know.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

inline constexpr uint32_t kPrefsFormatVersion = 1;

std::vector<uint8_t> EncodePrefs(const PrefMap& values);
// Reads a whole file; on failure *error says what is wrong (truncated, bad magic, version,
// checksum, lengths) and *out is left empty.
[[nodiscard]] bool DecodePrefs(std::span<const uint8_t> bytes, PrefMap* out, std::string* error);
uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace engine
