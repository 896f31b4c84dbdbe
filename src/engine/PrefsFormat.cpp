/*
 * Turns a preferences map into the bytes of a save file and back. EncodePrefs builds the payload
 * first, because the header in front of it carries the payload's size and checksum. DecodePrefs
 * checks the header, size and checksum before DecodePayload walks the entries through a Reader,
 * which refuses a read that does not fit. Both directions share the tag values and the byte order,
 * so a change on one side needs its match on the other.
 */
#include "engine/PrefsFormat.h"

#include <algorithm>
#include <array>

#include "engine/BitCast.h"

namespace engine {

namespace {

constexpr std::array<uint8_t, 4> kMagic = {'M', 'F', 'P', 'F'};
constexpr size_t kHeaderSize = 16;
// These values are stored in files, so renumbering one would make existing saves fail or be
// misread.
enum Tag : uint8_t { kInt = 1, kFloat = 2, kString = 3 };
constexpr size_t kSmallestEntry = 4 + 1 + 4;  // empty key, a type, a 4-byte value

// Entry i is the checksum state after byte i has gone through eight single-bit steps, which lets
// Crc32 take a whole byte at a time.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k)
      c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The top byte is cast before its shift because 0x80 or more shifted by 24 does not fit the int it
// is promoted to.
uint32_t LoadU32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void PutBytes(std::vector<uint8_t>& out, const std::string& s) {
  PutU32(out, static_cast<uint32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// Reads forward through a byte range; every read checks that the bytes are there.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  size_t left() const { return bytes_.size() - at_; }
  bool U8(uint8_t* v) {
    if (left() < 1)
      return false;
    *v = bytes_[at_++];
    return true;
  }
  bool U32(uint32_t* v) {
    if (left() < 4)
      return false;
    *v = LoadU32(&bytes_[at_]);
    at_ += 4;
    return true;
  }
  bool String(std::string* s) {
    uint32_t n = 0;
    // The length is compared with what is left after the prefix rather than added to at_, so a
    // huge length cannot wrap past the check.
    if (!U32(&n) || n > left())
      return false;
    s->assign(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

bool DecodeValue(Reader& in, PrefValue* value) {
  uint8_t tag = 0;
  uint32_t bits = 0;
  std::string text;
  if (!in.U8(&tag))
    return false;
  switch (tag) {
    case kInt:
      if (!in.U32(&bits))
        return false;
      *value = static_cast<int>(bits);
      return true;
    case kFloat:
      if (!in.U32(&bits))
        return false;
      *value = engine::BitCast<float>(bits);
      return true;
    case kString:
      if (!in.String(&text))
        return false;
      *value = std::move(text);
      return true;
    default:
      return false;
  }
}

bool DecodePayload(std::span<const uint8_t> payload, PrefMap* out, std::string* error) {
  Reader in(payload);
  uint32_t count = 0;
  // Bounds the loop before it starts: a 22-byte payload has 18 bytes after the count, room for at
  // most 2 entries of 9 bytes.
  if (!in.U32(&count) || count > in.left() / kSmallestEntry) {
    *error = "entry count does not fit the payload";
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    std::string key;
    PrefValue value;
    if (!in.String(&key) || !DecodeValue(in, &value)) {
      *error = "entry " + std::to_string(i) + " has a bad type or length";
      return false;
    }
    // emplace keeps an existing entry, so a second one with the same key is caught here. The order
    // of the keys is not checked.
    if (!out->emplace(std::move(key), std::move(value)).second) {
      *error = "entry " + std::to_string(i) + " repeats a key";
      return false;
    }
  }
  if (in.left() != 0) {
    *error = std::to_string(in.left()) + " bytes left after the last entry";
    return false;
  }
  return true;
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (const uint8_t b : bytes)
    c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> EncodePrefs(const PrefMap& values) {
  std::vector<uint8_t> payload;
  PutU32(payload, static_cast<uint32_t>(values.size()));
  for (const auto& [key, value] : values) {
    PutBytes(payload, key);
    if (const int* i = std::get_if<int>(&value)) {
      payload.push_back(kInt);
      PutU32(payload, static_cast<uint32_t>(*i));
    } else if (const float* f = std::get_if<float>(&value)) {
      payload.push_back(kFloat);
      PutU32(payload, engine::BitCast<uint32_t>(*f));
    } else {
      payload.push_back(kString);
      PutBytes(payload, std::get<std::string>(value));
    }
  }
  // An empty map still has its 4-byte count as payload, which makes a 20-byte file.
  std::vector<uint8_t> file(kMagic.begin(), kMagic.end());
  PutU32(file, kPrefsFormatVersion);
  PutU32(file, static_cast<uint32_t>(payload.size()));
  PutU32(file, Crc32(payload));
  file.insert(file.end(), payload.begin(), payload.end());
  return file;
}

bool DecodePrefs(std::span<const uint8_t> bytes, PrefMap* out, std::string* error) {
  out->clear();
  // Must come first, since the loads below read up to byte 15 without a check of their own.
  if (bytes.size() < kHeaderSize) {
    *error = "truncated: " + std::to_string(bytes.size()) + " bytes, shorter than the header";
    return false;
  }
  if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    *error = "not a preferences file (bad magic word)";
    return false;
  }
  const uint32_t version = LoadU32(&bytes[4]);
  const uint32_t size = LoadU32(&bytes[8]);
  const uint32_t crc = LoadU32(&bytes[12]);
  // Tested before size and checksum, as another version may lay out the rest differently.
  if (version != kPrefsFormatVersion) {
    *error = "unknown format version " + std::to_string(version);
    return false;
  }
  const size_t actual = bytes.size() - kHeaderSize;
  // A 30-byte file holds 14 payload bytes: a header saying 20 is reported as truncated, one saying
  // 10 as trailing bytes.
  if (actual != size) {
    *error = (actual < size ? "truncated: " : "trailing bytes: ") + std::to_string(actual) +
             " payload bytes where the header says " + std::to_string(size);
    return false;
  }
  const std::span<const uint8_t> payload = bytes.subspan(kHeaderSize);
  if (Crc32(payload) != crc) {
    *error = "checksum mismatch (the file is corrupt)";
    return false;
  }
  if (!DecodePayload(payload, out, error)) {
    // Entries read before the bad one are already in the map, so they are dropped here.
    out->clear();
    return false;
  }
  return true;
}

}  // namespace engine
