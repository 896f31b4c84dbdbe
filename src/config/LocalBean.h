// The row reader of the config table format. Every number is big-endian, with no padding:
//
//   table := count:int32  row{count}
//   row   := length:int16  field...          (length is kept, never used to find the next row)
//
// Field encodings: short 2 bytes, int 4, long 8, float 4 (binary32), double 8 (binary64),
// bool 2 (true exactly when the value is 1), date 8 (milliseconds since 1970-01-01, no time
// zone), string = length L:int16 counting its own two bytes, then L - 2 bytes of UTF-8.
//
// The readers never read outside the data. A string that cannot be read (a length below 2, or
// text running past the end of the data) reads as "" with a plain log line, and reading goes on:
// after a length below 2 with the next field, after a cut text at the end of the data. Any other
// fault (data ending inside a field, a date outside the calendar) fails the row: that reader and
// every later one of the row consume nothing and return zero or "", and readFromBytes returns -1
// with the reason in failure().
//
// A row's texts are views: into the table's bytes, which must outlive the row, or, for a text
// mended to valid UTF-8, into the row's own copy of it.
#pragma once

#include <cstdint>
#include <forward_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/DateTime.h"
#include "config/Utf8.h"

namespace mergefort {

class LocalBean;

// Makes rows of one type and names the data file that holds them.
class BeanBuilder {
 public:
  virtual ~BeanBuilder() = default;
  [[nodiscard]] virtual std::unique_ptr<LocalBean> createBean() const = 0;
  [[nodiscard]] virtual std::string GetFilename() const = 0;
};

class LocalBean : public BeanBuilder {
 public:
  static constexpr int64_t t19700101 = 621355968000000000;  // ticks of 1970-01-01 00:00:00
  static constexpr int64_t time_factor = 10000;             // ticks per millisecond

  // Whether a date `ms` milliseconds after 1970-01-01 lies inside the years 1 to 9999 (and its
  // ticks inside int64).
  static constexpr bool DateInRange(int64_t ms) {
    return ms >= -t19700101 / time_factor && ms <= (DateTime::MaxTicks - t19700101) / time_factor;
  }

  LocalBean() = default;
  // Moved, never copied: a mended text's view points into the row that mended it.
  LocalBean(LocalBean&&) = default;
  LocalBean& operator=(LocalBean&&) = default;
  LocalBean(const LocalBean&) = delete;
  LocalBean& operator=(const LocalBean&) = delete;

  // Reads one row starting at `startPos`: its length, then its fields. Returns the position after
  // the last field, or -1 when the row could not be read whole (see failure()).
  [[nodiscard]] int readFromBytes(std::span<const uint8_t> raws, int startPos);
  [[nodiscard]] int16_t getLength() const { return messageLength; }
  [[nodiscard]] bool failed() const { return !failure_.empty(); }
  [[nodiscard]] const std::string& failure() const { return failure_; }

  int16_t readShort();
  int32_t readInt();
  int64_t readLong();
  float readFloat();
  double readDouble();
  bool readBool();
  DateTime readDate();
  std::string readLocalString();
  // The same string as a view into the data, or into this row's copy where it was mended.
  std::string_view readLocalText();
  // Copies the next n bytes into the start of `datas`; nothing when n is negative, larger than
  // `datas` or runs past the data. Returns whether the bytes were copied.
  bool readBytes(std::span<uint8_t> datas, int n);

 protected:
  // Reads this row type's fields in their stored order; true when every field was read.
  virtual bool readImpl() = 0;

  void setLength(int16_t length) { messageLength = length; }
  // `text` as a view that lives as long as this row: the valid text itself, else its mended copy.
  // Inline: it is called for every text of every row, mostly ASCII.
  [[gnu::always_inline]] std::string_view keepValidText(std::string_view text) {
    return IsAscii(text) ? text : KeepUtf8(text);
  }

 private:
  // The bytes of the next string, or none (logged, or the row failed) when it cannot be read.
  std::optional<std::string_view> TakeText();
  std::string_view KeepUtf8(std::string_view text);
  // The next n bytes, or none (and the row failed) when fewer are left.
  const uint8_t* Take(size_t n, const char* what);
  uint64_t TakeBigEndian(size_t width, const char* what);
  void Fail(std::string reason);
  static void StringError(const std::string& reason);  // the plain log line of a string read as ""

  // First, beside the vtable pointer: what destroying a row touches, in one cache line.
  std::forward_list<std::string> mended_;  // texts mended to valid UTF-8; nodes never move
  std::string failure_;
  int16_t messageLength = 0;
  int32_t position = 0;
  std::span<const uint8_t> raws;  // the table's bytes, only while readFromBytes runs
};

}  // namespace mergefort
