/*
 * Decodes one table row from big-endian bytes by moving a single position forward. readFromBytes
 * sets the shared state, reads the length and lets the row type's readImpl call the field readers
 * in stored order. The numeric, date and text readers reach the bytes through Take, which checks
 * what is left and advances the position. The first failure is remembered and turns later reads
 * into zeros or empty values, so readImpl needs no check after each field. Text faults found in
 * TakeText are only logged.
 */
#include "config/LocalBean.h"

#include <algorithm>
#include <cstring>

#include "config/ConfigLog.h"
#include "config/Utf8.h"
#include "engine/BitCast.h"

namespace mergefort {

int LocalBean::readFromBytes(std::span<const uint8_t> bytes, int startPos) {
  raws = bytes;
  position = startPos;
  failure_.clear();
  if (startPos < 0 || static_cast<size_t>(startPos) > bytes.size())
    Fail("row start " + std::to_string(startPos) + " lies outside the data");
  messageLength = readShort();
  // A failed length skips readImpl. Afterwards both its result and the failure state count, so a
  // reader's failure rejects the row even if readImpl returns true.
  const bool complete = !failed() && readImpl() && !failed();
  // The span is only borrowed for this call. Texts already taken point at the caller's bytes
  // themselves, so clearing it does not affect them.
  raws = {};
  return complete ? position : -1;
}

void LocalBean::Fail(std::string reason) {
  // Keeps the first reason, since later ones would only be consequences of it.
  if (failure_.empty())
    failure_ = std::move(reason);
}

const uint8_t* LocalBean::Take(size_t n, const char* what) {
  if (failed())
    return nullptr;
  // During a read the position never passes the end, so this subtraction cannot wrap. Comparing n
  // with the remainder also avoids adding a large n to the position.
  const size_t left = raws.size() - static_cast<size_t>(position);
  if (n > left) {
    Fail("data ends at byte " + std::to_string(raws.size()) + " inside " + what + " at byte " +
         std::to_string(position) + " (" + std::to_string(n) + " bytes needed, " +
         std::to_string(left) + " left)");
    return nullptr;
  }
  const uint8_t* at = raws.data() + position;
  position += static_cast<int32_t>(n);
  return at;
}

uint64_t LocalBean::TakeBigEndian(size_t width, const char* what) {
  const uint8_t* at = Take(width, what);
  uint64_t value = 0;
  // Earlier bytes move up as each new one arrives: 01 2C gives 1 x 256 + 44 = 300. When Take
  // returns null the loop is skipped and the value stays 0.
  for (size_t i = 0; at && i < width; ++i)
    value = value << 8 | at[i];
  return value;
}

int16_t LocalBean::readShort() {
  // The cast restores the sign: FF FE is 65534 unsigned and becomes -2.
  return static_cast<int16_t>(TakeBigEndian(2, "a short"));
}

int32_t LocalBean::readInt() {
  return static_cast<int32_t>(TakeBigEndian(4, "an int"));
}

int64_t LocalBean::readLong() {
  return static_cast<int64_t>(TakeBigEndian(8, "a long"));
}

float LocalBean::readFloat() {
  return engine::BitCast<float>(static_cast<uint32_t>(TakeBigEndian(4, "a float")));
}

double LocalBean::readDouble() {
  return engine::BitCast<double>(TakeBigEndian(8, "a double"));
}

bool LocalBean::readBool() {
  return static_cast<int16_t>(TakeBigEndian(2, "a bool")) == 1;
}

DateTime LocalBean::readDate() {
  const int32_t start = position;
  const int64_t ms = static_cast<int64_t>(TakeBigEndian(8, "a date"));
  if (failed())
    return {};
  // Must come before the conversion to ticks, because multiplying an extreme millisecond value by
  // 10000 would overflow int64.
  if (!DateInRange(ms)) {
    Fail("date of " + std::to_string(ms) + " ms at byte " + std::to_string(start) +
         " lies outside the years 1 to 9999");
    return {};
  }
  // One day after the epoch is 86,400,000 ms, which adds 864,000,000,000 ticks to t19700101.
  return DateTime{t19700101 + ms * time_factor};
}

std::optional<std::string_view> LocalBean::TakeText() {
  const int32_t start = position;
  const int16_t length = readShort();
  if (failed())
    return std::nullopt;
  // The length includes its own two bytes: 5 means three bytes of text, and 2 is a valid empty
  // string that logs nothing.
  if (length < 2) {
    StringError("length " + std::to_string(length) + " at byte " + std::to_string(start) +
                " is below 2");
    return std::nullopt;
  }
  const size_t size = static_cast<size_t>(length) - 2;
  // With a stored length of 12 and 4 bytes left, 10 are wanted: the text reads as empty, the
  // position goes to the end, and a following number fails the row.
  const size_t left = raws.size() - static_cast<size_t>(position);
  if (size > left) {
    // What is there of the text is consumed, so that the next read finds the end of the data
    // rather than reading the text as a field.
    position = static_cast<int32_t>(raws.size());
    StringError("length " + std::to_string(length) + " at byte " + std::to_string(start) +
                " runs past the end of the data (" + std::to_string(left) + " bytes left)");
    return std::nullopt;
  }
  const uint8_t* at = Take(size, "a string");
  return std::string_view(reinterpret_cast<const char*>(at), size);
}

std::string LocalBean::readLocalString() {
  const std::optional<std::string_view> text = TakeText();
  if (!text)
    return {};
  return FindInvalidUtf8(*text) ? ToValidUtf8(*text) : std::string(*text);
}

std::string_view LocalBean::readLocalText() {
  const std::optional<std::string_view> text = TakeText();
  return text ? keepValidText(*text) : std::string_view{};
}

std::string_view LocalBean::KeepUtf8(std::string_view text) {
  if (!FindInvalidUtf8(text))
    return text;
  mended_.push_front(ToValidUtf8(text));
  return mended_.front();
}

void LocalBean::StringError(const std::string& reason) {
  ConfigLog().Info("get string ecode error " + reason);
}

bool LocalBean::readBytes(std::span<uint8_t> datas, int n) {
  if (failed())
    return false;
  // Checked before any byte is consumed. A bad n also fails the whole row, not just this call.
  if (n < 0 || static_cast<size_t>(n) > datas.size()) {
    Fail("cannot read " + std::to_string(n) + " bytes into a buffer of " +
         std::to_string(datas.size()));
    return false;
  }
  if (n == 0)
    return true;
  const uint8_t* at = Take(static_cast<size_t>(n), "a byte block");
  if (!at)
    return false;
  std::copy_n(at, n, datas.begin());
  return true;
}

}  // namespace mergefort
