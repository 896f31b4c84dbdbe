// A row type's fields, written once, in their stored order: the reader reads them, the table
// compiler writes them and the dump prints them from the same list. Each row type lists its
// fields with member pointers in a tuple the compiler sees whole, so the reader is specialised
// per row type; RowSchema() turns the list into plain data the tools can share.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/DateTime.h"
#include "config/LocalBean.h"
#include "engine/BitCast.h"
#include "engine/NumberText.h"

namespace mergefort {

// The encodings of the format.
enum class FieldKind { Short, Int, Long, Float, Double, Bool, Date, String };

// What a string field holds, so the table compiler can refuse text the game could not parse.
enum class StringFormat {
  Text,            // any text
  Decimal,         // "12.5"
  DecimalS,        // "12.5" or "12.5s"
  Integer,         // "42"
  IntPair,         // "3;6"
  IntDecimalPair,  // "2;500"
  IntList,         // "100|200|400"
  DecimalList,     // "100|92.5|85"
};

struct FieldLayout {
  std::string_view name;
  FieldKind kind;
  StringFormat format = StringFormat::Text;
};

struct TableSchema {
  std::string_view typeName;  // the row type, e.g. "MergeItem_Item"
  std::string_view dataFile;  // the data file name under "Pack/ExcelData/"
  std::string_view keyField;  // the field the table is indexed by
  std::vector<FieldLayout> fields;
};

[[nodiscard]] const char* FieldKindName(FieldKind kind);

// The kind a member of this type is stored as; a type the format cannot store does not compile.
template <class T>
constexpr FieldKind KindOf() {
  if constexpr (std::is_same_v<T, int16_t>)
    return FieldKind::Short;
  else if constexpr (std::is_same_v<T, int32_t>)
    return FieldKind::Int;
  else if constexpr (std::is_same_v<T, int64_t>)
    return FieldKind::Long;
  else if constexpr (std::is_same_v<T, float>)
    return FieldKind::Float;
  else if constexpr (std::is_same_v<T, double>)
    return FieldKind::Double;
  else if constexpr (std::is_same_v<T, bool>)
    return FieldKind::Bool;
  else if constexpr (std::is_same_v<T, DateTime>)
    return FieldKind::Date;
  else {
    static_assert(std::is_same_v<T, std::string_view>,
                  "a table field is a number, bool, date or text");
    return FieldKind::String;
  }
}

// One field of a row type: its name in the tables, the member it is read into, and for a text
// what it must hold.
template <class Row, class T>
struct RowField {
  static constexpr FieldKind kind = KindOf<T>();
  std::string_view name;
  T Row::*member;
  StringFormat format = StringFormat::Text;
};

// An entry of a row type's Fields(): Field("id", &R::id).
template <class Row, class T>
constexpr RowField<Row, T> Field(std::string_view name, T Row::*member,
                                 StringFormat format = StringFormat::Text) {
  return {name, member, format};
}

// Calls `visit` with each of Row's fields, in stored order. The list is a tuple known to the
// compiler, so each call is made for the field's own type: no dispatch at run time.
template <class Row, class Visit>
constexpr void ForEachField(Visit&& visit) {
  std::apply([&](const auto&... field) { (visit(field), ...); }, Row::Fields());
}

// Base of every row type: the builder half and readImpl come from the row's field list.
// Row provides data_file, type_name, key_field, KeyType, Key() and a constexpr Fields() returning
// a tuple of Field(...) entries.
template <class Row>
class LocalRow : public LocalBean {
 public:
  [[nodiscard]] std::unique_ptr<LocalBean> createBean() const override {
    return std::make_unique<Row>();
  }
  [[nodiscard]] std::string GetFilename() const override { return std::string(Row::data_file); }

  // The fewest bytes a row of this type takes: its length, every fixed field and every string's
  // length.
  [[nodiscard]] static constexpr size_t MinimumBytes() { return 2 + FixedBytesFrom(0); }

  // Reads a well-formed row at `startPos` as readFromBytes does, checking the bounds once for
  // the fixed fields and once for each text. Returns the position after the row, or -1, having
  // logged nothing, where the row holds anything readFromBytes would log or fail on: the caller
  // reads it again with readFromBytes.
  [[nodiscard]] int readWellFormed(std::span<const uint8_t> raws, int startPos) {
    if (startPos < 0 || static_cast<size_t>(startPos) > raws.size())
      return -1;
    const uint8_t* at = raws.data() + startPos;
    const uint8_t* const end = raws.data() + raws.size();
    constexpr size_t least = MinimumBytes();
    if (static_cast<size_t>(end - at) < least)
      return -1;
    setLength(static_cast<int16_t>(BigEndian<2>(at)));
    at += 2;
    if (!TakeAll(at, end, std::make_index_sequence<FieldCount()>{}))
      return -1;
    return static_cast<int>(at - raws.data());
  }

 protected:
  bool readImpl() override {
    Row& row = static_cast<Row&>(*this);
    ForEachField<Row>([&](const auto& field) { ReadInto(row.*field.member); });
    return !failed();
  }

 private:
  static constexpr size_t FieldCount() { return std::tuple_size_v<decltype(Row::Fields())>; }
  // The fewest bytes the fields from index `from` on take.
  static constexpr size_t FixedBytesFrom(size_t from) {
    size_t index = 0;
    size_t bytes = 0;
    ForEachField<Row>([&](const auto& field) {
      if (index++ >= from)
        bytes += FixedWidth(field.member);
    });
    return bytes;
  }
  template <class T>
  static constexpr size_t FixedWidth(T Row::*) {
    if constexpr (std::is_same_v<T, std::string_view> || std::is_same_v<T, bool>)
      return 2;  // a string's length, a bool's two bytes
    else if constexpr (std::is_same_v<T, DateTime>)
      return 8;
    else
      return sizeof(T);
  }
  template <size_t Width>
  static uint64_t BigEndian(const uint8_t* at) {
    uint64_t value = 0;
    for (size_t i = 0; i < Width; ++i)
      value = value << 8 | at[i];
    return value;
  }

  template <size_t... I>
  bool TakeAll(const uint8_t*& at, const uint8_t* end, std::index_sequence<I...>) {
    return (TakeField<I>(at, end) && ...);
  }
  template <size_t I>
  bool TakeField(const uint8_t*& at, const uint8_t* end) {
    constexpr auto field = std::get<I>(Row::Fields());
    constexpr size_t after = FixedBytesFrom(I + 1);
    return TakeWellFormed(static_cast<Row&>(*this).*field.member, at, end, after);
  }

  // Each takes its field from `at`, which holds at least the field's fixed width and `after`
  // more bytes; false where the careful reader must decide.
  template <class T>
  static bool TakeWellFormed(T& v, const uint8_t*& at, const uint8_t*, size_t) {
    using Bits = std::conditional_t<sizeof(T) == 8, uint64_t,
                                    std::conditional_t<sizeof(T) == 4, uint32_t, uint16_t>>;
    v = engine::BitCast<T>(static_cast<Bits>(BigEndian<sizeof(T)>(at)));
    at += sizeof(T);
    return true;
  }
  static bool TakeWellFormed(bool& v, const uint8_t*& at, const uint8_t*, size_t) {
    v = static_cast<int16_t>(BigEndian<2>(at)) == 1;
    at += 2;
    return true;
  }
  static bool TakeWellFormed(DateTime& v, const uint8_t*& at, const uint8_t*, size_t) {
    const auto ms = static_cast<int64_t>(BigEndian<8>(at));
    if (!DateInRange(ms))
      return false;
    v = DateTime{t19700101 + ms * time_factor};
    at += 8;
    return true;
  }
  // Inlined into each text field's read: the call would cost as much as the read.
  [[gnu::always_inline]] bool TakeWellFormed(std::string_view& v, const uint8_t*& at,
                                             const uint8_t* end, size_t after) {
    const auto length = static_cast<int16_t>(BigEndian<2>(at));
    if (length < 2)
      return false;
    const auto size = static_cast<size_t>(length - 2);
    if (size > static_cast<size_t>(end - at) - 2 - after)
      return false;
    v = keepValidText({reinterpret_cast<const char*>(at + 2), size});
    at += 2 + size;
    return true;
  }

  void ReadInto(int16_t& v) { v = readShort(); }
  void ReadInto(int32_t& v) { v = readInt(); }
  void ReadInto(int64_t& v) { v = readLong(); }
  void ReadInto(float& v) { v = readFloat(); }
  void ReadInto(double& v) { v = readDouble(); }
  void ReadInto(bool& v) { v = readBool(); }
  void ReadInto(DateTime& v) { v = readDate(); }
  void ReadInto(std::string_view& v) { v = readLocalText(); }
};

template <class Row>
[[nodiscard]] TableSchema RowSchema() {
  TableSchema schema{Row::type_name, Row::data_file, Row::key_field, {}};
  ForEachField<Row>([&](const auto& field) {
    schema.fields.push_back({field.name, field.kind, field.format});
  });
  return schema;
}

// The row's fields as a JSON object in stored order; dates as their text.
template <class Row>
[[nodiscard]] nlohmann::ordered_json RowToJson(const Row& row) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  ForEachField<Row>([&](const auto& field) {
    const auto& value = row.*field.member;
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, DateTime>)
      out[std::string(field.name)] = value.ToString();
    else if constexpr (std::is_same_v<T, float>)
      out[std::string(field.name)] = engine::ShortestDecimal(value);
    else
      out[std::string(field.name)] = value;
  });
  return out;
}

}  // namespace mergefort
