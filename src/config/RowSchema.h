// A row type's fields, written once, in their stored order: the reader reads them, the table
// compiler writes them and the dump prints them from the same list. Each row type lists its
// fields with member pointers; RowSchema() turns that into plain data the tools can share.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config/DateTime.h"
#include "config/LocalBean.h"
#include "engine/NumberText.h"

namespace mergefort {

// The encodings of the format, in the order of RowMember's alternatives.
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

struct FieldSpec {
  std::string_view name;
  FieldKind kind;
  StringFormat format = StringFormat::Text;
};

struct TableSchema {
  std::string_view typeName;  // the row type, e.g. "MergeItem_Item"
  std::string_view dataFile;  // the data file name under "Pack/ExcelData/"
  std::string_view keyField;  // the field the table is indexed by
  std::vector<FieldSpec> fields;
};

[[nodiscard]] const char* FieldKindName(FieldKind kind);

template <class Row>
using RowMember = std::variant<int16_t Row::*, int32_t Row::*, int64_t Row::*, float Row::*,
                               double Row::*, bool Row::*, DateTime Row::*, std::string Row::*>;

template <class Row>
struct RowField {
  std::string_view name;
  RowMember<Row> member;
  StringFormat format = StringFormat::Text;
};

// Base of every row type: the builder half and readImpl come from the row's field list.
// Row provides data_file, type_name, key_field, KeyType, Key() and Fields().
template <class Row>
class LocalRow : public LocalBean {
 public:
  [[nodiscard]] std::unique_ptr<LocalBean> createBean() const override {
    return std::make_unique<Row>();
  }
  [[nodiscard]] std::string GetFilename() const override { return std::string(Row::data_file); }

 protected:
  bool readImpl() override {
    Row& row = static_cast<Row&>(*this);
    for (const RowField<Row>& field : Row::Fields())
      std::visit([&](auto member) { ReadInto(row.*member); }, field.member);
    return !failed();
  }

 private:
  void ReadInto(int16_t& v) { v = readShort(); }
  void ReadInto(int32_t& v) { v = readInt(); }
  void ReadInto(int64_t& v) { v = readLong(); }
  void ReadInto(float& v) { v = readFloat(); }
  void ReadInto(double& v) { v = readDouble(); }
  void ReadInto(bool& v) { v = readBool(); }
  void ReadInto(DateTime& v) { v = readDate(); }
  void ReadInto(std::string& v) { v = readLocalString(); }
};

template <class Row>
[[nodiscard]] TableSchema RowSchema() {
  TableSchema schema{Row::type_name, Row::data_file, Row::key_field, {}};
  for (const RowField<Row>& field : Row::Fields())
    schema.fields.push_back(
        {field.name, static_cast<FieldKind>(field.member.index()), field.format});
  return schema;
}

// The row's fields as a JSON object in stored order; dates as their text.
template <class Row>
[[nodiscard]] nlohmann::ordered_json RowToJson(const Row& row) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const RowField<Row>& field : Row::Fields()) {
    std::visit(
        [&](auto member) {
          const auto& value = row.*member;
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, DateTime>)
            out[std::string(field.name)] = value.ToString();
          else if constexpr (std::is_same_v<T, float>)
            out[std::string(field.name)] = engine::ShortestDecimal(value);
          else
            out[std::string(field.name)] = value;
        },
        field.member);
  }
  return out;
}

}  // namespace mergefort
