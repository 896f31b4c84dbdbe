#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <variant>

#include "TableBytes.h"
#include "config/ConfigLog.h"
#include "config/LocalBean.h"
#include "config/Utf8.h"
#include "support/CaseName.h"

namespace mergefort {
namespace {

using testing::Hex;

// A row whose fields are whatever the test reads.
class ProbeBean : public LocalBean {
 public:
  explicit ProbeBean(std::function<void(LocalBean&)> read) : read_(std::move(read)) {}
  std::unique_ptr<LocalBean> createBean() const override { return nullptr; }
  std::string GetFilename() const override { return "Probe"; }

 protected:
  bool readImpl() override {
    read_(*this);
    return true;
  }

 private:
  std::function<void(LocalBean&)> read_;
};

using Value = std::variant<int64_t, double, bool, std::string>;

struct ReaderCase {
  const char* name;
  const char* hex;  // the field's bytes, after the row's two length bytes
  std::function<Value(LocalBean&)> read;
  Value expected;
};

Value Short(LocalBean& b) {
  return int64_t{b.readShort()};
}
Value Int(LocalBean& b) {
  return int64_t{b.readInt()};
}
Value Long(LocalBean& b) {
  return int64_t{b.readLong()};
}
Value Float(LocalBean& b) {
  return double{b.readFloat()};
}
Value Double(LocalBean& b) {
  return b.readDouble();
}
Value Bool(LocalBean& b) {
  return b.readBool();
}
Value Date(LocalBean& b) {
  return b.readDate().ToString();
}
Value String(LocalBean& b) {
  return b.readLocalString();
}

const ReaderCase kReaderCases[] = {
    {"short max", "7F FF", Short, int64_t{32767}},
    {"short min", "80 00", Short, int64_t{-32768}},
    {"short -2", "FF FE", Short, int64_t{-2}},
    {"int -2", "FF FF FF FE", Int, int64_t{-2}},
    {"int 256", "00 00 01 00", Int, int64_t{256}},
    {"int max", "7F FF FF FF", Int, int64_t{2147483647}},
    {"long -1", "FF FF FF FF FF FF FF FF", Long, int64_t{-1}},
    {"long 2^32", "00 00 00 01 00 00 00 00", Long, int64_t{4294967296}},
    {"float 1", "3F 80 00 00", Float, 1.0},
    {"float -pi", "C0 49 0F DB", Float, double{-std::numbers::pi_v<float>}},
    {"double 1", "3F F0 00 00 00 00 00 00", Double, 1.0},
    {"double pi", "40 09 21 FB 54 44 2D 18", Double, std::numbers::pi},
    {"bool 00 01", "00 01", Bool, true},
    {"bool 01 00 is 256", "01 00", Bool, false},
    {"bool 00 02", "00 02", Bool, false},
    {"bool 00 00", "00 00", Bool, false},
    {"bool FF FF", "FF FF", Bool, false},
    {"date 0", "00 00 00 00 00 00 00 00", Date, std::string("1970-01-01 00:00:00")},
    {"date one day", "00 00 00 00 05 26 5C 00", Date, std::string("1970-01-02 00:00:00")},
    {"date -1 ms", "FF FF FF FF FF FF FF FF", Date, std::string("1969-12-31 23:59:59.999")},
    {"date 9999", "00 00 E6 77 D2 1F DB FF", Date, std::string("9999-12-31 23:59:59.999")},
    {"string L=2 is empty", "00 02", String, std::string("")},
    {"string abc", "00 05 61 62 63", String, std::string("abc")},
    {"string utf-8", "00 04 C3 A9", String, std::string("\xC3\xA9")},
    {"string bad utf-8 decodes to U+FFFD", "00 03 FF", String, std::string("\xEF\xBF\xBD")},
};

class ReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTest, ReadsTheEncodingAndAdvancesByItsWidth) {
  const ReaderCase& c = GetParam();
  std::vector<uint8_t> bytes = Hex("12 34");  // the row length, which reading ignores
  const auto field = Hex(c.hex);
  bytes.insert(bytes.end(), field.begin(), field.end());
  bytes.push_back(0xAB);  // a following byte the reader must not take
  Value got;
  ProbeBean bean([&](LocalBean& b) { got = c.read(b); });
  EXPECT_EQ(bean.readFromBytes(bytes, 0), int(bytes.size() - 1));
  EXPECT_EQ(got, c.expected);
  EXPECT_EQ(bean.getLength(), 0x1234);
  EXPECT_FALSE(bean.failed());
}

INSTANTIATE_TEST_SUITE_P(Encodings, ReaderTest, ::testing::ValuesIn(kReaderCases),
                         testing::CaseName());

struct FaultCase {
  const char* name;
  const char* hex;  // the row's bytes after its length
  std::function<void(LocalBean&)> read;
  const char* reason;  // part of the failure message
};

const FaultCase kFaultCases[] = {
    {"short cut", "01", [](LocalBean& b) { b.readShort(); }, "data ends at byte 3"},
    {"int cut", "00 00 01", [](LocalBean& b) { b.readInt(); }, "an int at byte 2"},
    {"long cut", "00 00 00 00 00 00 01", [](LocalBean& b) { b.readLong(); }, "a long"},
    {"float cut", "3F 80", [](LocalBean& b) { b.readFloat(); }, "a float"},
    {"double cut", "3F F0 00", [](LocalBean& b) { b.readDouble(); }, "a double"},
    {"bool cut", "00", [](LocalBean& b) { b.readBool(); }, "a bool"},
    {"date cut", "00 00 00", [](LocalBean& b) { b.readDate(); }, "a date"},
    {"date beyond year 9999", "7F FF FF FF FF FF FF FF", [](LocalBean& b) { b.readDate(); },
     "outside the years 1 to 9999"},
    {"date before year 1", "80 00 00 00 00 00 00 00", [](LocalBean& b) { b.readDate(); },
     "outside the years 1 to 9999"},
    {"string length cut", "00", [](LocalBean& b) { b.readLocalString(); }, "a short"},
    {"field after a cut string", "00 0A 61 62 63",
     [](LocalBean& b) {
       b.readLocalString();
       b.readInt();
     },
     "data ends at byte 7 inside an int"},
    {"bytes negative count", "01 02",
     [](LocalBean& b) {
       uint8_t buffer[4];
       b.readBytes(buffer, -1);
     },
     "cannot read -1 bytes"},
    {"bytes beyond the buffer", "01 02 03 04 05",
     [](LocalBean& b) {
       uint8_t buffer[4];
       b.readBytes(buffer, 5);
     },
     "into a buffer of 4"},
    {"bytes past the end", "01 02",
     [](LocalBean& b) {
       uint8_t buffer[4];
       b.readBytes(buffer, 3);
     },
     "a byte block"},
};

class ReaderFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ReaderFaultTest, FailsTheRowWithoutReadingOutsideTheData) {
  const FaultCase& c = GetParam();
  std::vector<uint8_t> bytes = Hex("00 00");
  const auto rest = Hex(c.hex);
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  // The exact-size heap copy lets the sanitizer build catch any read past the end.
  ProbeBean bean(c.read);
  EXPECT_EQ(bean.readFromBytes(bytes, 0), -1);
  EXPECT_TRUE(bean.failed());
  EXPECT_NE(bean.failure().find(c.reason), std::string::npos) << bean.failure();
}

INSTANTIATE_TEST_SUITE_P(Faults, ReaderFaultTest, ::testing::ValuesIn(kFaultCases),
                         testing::CaseName());

TEST(LocalBean, EmptyStringLeavesTheNextFieldRightAfterItsLength) {
  const auto bytes = Hex("00 00  00 02  00 00 00 07");
  std::string text = "x";
  int32_t next = 0;
  ProbeBean bean([&](LocalBean& b) {
    text = b.readLocalString();
    next = b.readInt();
  });
  EXPECT_EQ(bean.readFromBytes(bytes, 0), 8);
  EXPECT_EQ(text, "");
  EXPECT_EQ(next, 7);
}

TEST(LocalBean, AFailureStopsEveryLaterReaderOfTheRow) {
  // A date beyond the year 9999 fails the row; the int after it reads nothing.
  const auto bytes = Hex("00 00  7F FF FF FF FF FF FF FF  00 00 00 07");
  int32_t next = -1;
  ProbeBean bean([&](LocalBean& b) {
    (void)b.readDate();
    next = b.readInt();
  });
  EXPECT_EQ(bean.readFromBytes(bytes, 0), -1);
  EXPECT_EQ(next, 0);
}

struct StringFaultCase {
  const char* name;
  const char* hex;  // the row's bytes after its length: a string, then what follows it
  int end;          // the position after the string
  const char* log;  // the plain log line
};

// A string that cannot be read is "" and fails nothing: after a length below 2 the next field
// starts right after the length; a text cut by the end of the data takes the rest of it.
const StringFaultCase kStringFaults[] = {
    {"L=1", "00 01  41 41", 4, "get string ecode error length 1 at byte 2 is below 2"},
    {"L=0", "00 00  41", 4, "get string ecode error length 0 at byte 2 is below 2"},
    {"negative L", "FF FB  41", 4, "get string ecode error length -5 at byte 2 is below 2"},
    {"past the end", "00 0A  61 62 63", 7,
     "get string ecode error length 10 at byte 2 runs past the end of the data (3 bytes left)"},
    {"max length past the end", "7F FF  61", 5,
     "get string ecode error length 32767 at byte 2 runs past the end of the data (1 bytes "
     "left)"},
};

TEST(LocalBean, AStringThatCannotBeReadIsEmptyAndReadingGoesOn) {
  engine::Log& log = ConfigLog();
  for (const StringFaultCase& c : kStringFaults) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = Hex("00 00");
    const auto rest = Hex(c.hex);
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    std::string text = "x";
    ProbeBean bean([&](LocalBean& b) { text = b.readLocalString(); });
    const size_t before = log.lines().size();
    EXPECT_EQ(bean.readFromBytes(bytes, 0), c.end);
    EXPECT_FALSE(bean.failed()) << bean.failure();
    EXPECT_EQ(text, "");
    ASSERT_EQ(log.lines().size(), before + 1);
    EXPECT_EQ(log.lines().back().level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines().back().text, c.log);
  }
}

TEST(LocalBean, ReadBytesCopiesAndAdvances) {
  const auto bytes = Hex("00 00  01 02 03  09");
  uint8_t buffer[4] = {0, 0, 0, 0xEE};
  bool copied = false;
  ProbeBean bean([&](LocalBean& b) { copied = b.readBytes(buffer, 3); });
  EXPECT_EQ(bean.readFromBytes(bytes, 0), 5);
  EXPECT_TRUE(copied);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 4), (std::vector<uint8_t>{1, 2, 3, 0xEE}));
}

TEST(LocalBean, StartOutsideTheDataFails) {
  const auto bytes = Hex("00 00 00 00");
  ProbeBean bean([](LocalBean& b) { (void)b.readShort(); });
  EXPECT_EQ(bean.readFromBytes(bytes, 5), -1);
  EXPECT_EQ(bean.readFromBytes(bytes, -1), -1);
  EXPECT_EQ(bean.readFromBytes(bytes, 4), -1);  // at the end: not even the length fits
  EXPECT_EQ(bean.readFromBytes(bytes, 0), 4);   // and the bean reads again after a failure
}

// The quick ASCII check reads words that overlap at the ends: a high byte at any place of a
// text of any length is seen, and a text next to high bytes it does not hold is still ASCII.
TEST(Utf8, IsAsciiSeesAHighByteAtEveryPlaceOfEveryLength) {
  const std::string around(40, '\xC3');
  for (size_t length = 0; length <= 24; ++length) {
    std::string text = around;
    text.replace(8, length, std::string(length, 'a'));
    const std::string_view inside = std::string_view(text).substr(8, length);
    EXPECT_TRUE(IsAscii(inside)) << "length " << length;
    for (size_t at = 0; at < length; ++at) {
      text[8 + at] = '\x80';
      EXPECT_FALSE(IsAscii(inside)) << "length " << length << ", high byte at " << at;
      text[8 + at] = 'a';
    }
  }
}

}  // namespace
}  // namespace mergefort
