/*
 * Turns the CSV text of one table into bytes: a 32-bit row count, then for each row a 16-bit
 * length and its values in schema order. CompileTable parses the text, checks the header against
 * the schema and builds each row in a TableWriter of its own, because the length stands in front
 * of the values but is known only after the last one. WriteValue converts a value by the kind of
 * its field, and string fields also have to pass FitsFormat. The first problem ends the work and
 * is returned with its line and column, so a caller gets a whole table or one error.
 */
#include "app/tables/TableCompiler.h"

#include <limits>
#include <map>
#include <optional>

#include "app/Quoted.h"
#include "app/tables/TableWriter.h"
#include "config/ConfigNumbers.h"
#include "config/DateTime.h"
#include "config/LocalBean.h"
#include "engine/NumberText.h"

namespace mergefort {

namespace {

// 32767, the largest signed 16-bit value, less the two bytes that TableWriter::String adds to the
// length.
constexpr size_t kMaxStringBytes = 32765;  // a 16-bit length that counts its own two bytes
// The row length is also written as a signed 16-bit value and includes its own two bytes, which
// leaves 32765 for all the fields together. A string of the full 32765 bytes takes 32767 with its
// length, so its row would come to 32769 and be refused.
constexpr size_t kMaxRowBytes = 32767;

// Gives the words that follow "expected" in an error. The switch has no default, which lets
// compilers warn when a new format is not handled; the last return is for values outside the enum.
const char* FormatDescription(StringFormat format) {
  switch (format) {
    case StringFormat::Text:
      return "text";
    case StringFormat::Decimal:
      return "a decimal number such as 12.5";
    case StringFormat::DecimalS:
      return "a decimal number, optionally followed by s, such as 14400s";
    case StringFormat::Integer:
      return "a whole number";
    case StringFormat::IntPair:
      return "two whole numbers separated by ; such as 3;6";
    case StringFormat::IntDecimalPair:
      return "a whole number and a decimal separated by ; such as 2;500";
    case StringFormat::IntList:
      return "whole numbers separated by | such as 100|200|400";
    case StringFormat::DecimalList:
      return "decimal numbers separated by | such as 100|92.5|85";
  }
  return "?";
}

// Only the success of the parse matters here. The parsed value is dropped, because string fields
// store the text itself.
bool FitsFormat(std::string_view text, StringFormat format) {
  switch (format) {
    case StringFormat::Text:
      return true;
    case StringFormat::Decimal:
      return ParseDecimal(text).has_value();
    case StringFormat::DecimalS:
      return ParseDecimalS(text).has_value();
    case StringFormat::Integer:
      return ParseInteger(text).has_value();
    case StringFormat::IntPair:
      return ParseIntPair(text).has_value();
    case StringFormat::IntDecimalPair:
      return ParseIntDecimalPair(text).has_value();
    case StringFormat::IntList:
      return ParseIntList(text).has_value();
    case StringFormat::DecimalList:
      return ParseDecimalList(text).has_value();
  }
  return false;
}

// Writes one value; returns what is wrong with it, or none.
std::optional<std::string> WriteValue(TableWriter& out, const FieldLayout& field,
                                      std::string_view text) {
  // The start of the message is shared by the branches below, which add what they expected. A
  // string that is too long gets its own message, which gives the size instead of repeating the
  // text.
  const std::string what = "field " + Quoted(field.name) + " (" + FieldKindName(field.kind) +
                           ") cannot hold " + Quoted(text) + ": ";
  switch (field.kind) {
    case FieldKind::Short:
      // The template argument must match the width written on the next line, since it decides
      // which numbers are accepted.
      if (const auto v = engine::ParseNumber<int16_t>(text)) {
        out.Short(*v);
        return std::nullopt;
      }
      return what + "expected a whole number from -32768 to 32767";
    case FieldKind::Int:
      if (const auto v = engine::ParseNumber<int32_t>(text)) {
        out.Int(*v);
        return std::nullopt;
      }
      return what + "expected a whole number from -2147483648 to 2147483647";
    case FieldKind::Long:
      if (const auto v = engine::ParseNumber<int64_t>(text)) {
        out.Long(*v);
        return std::nullopt;
      }
      return what + "expected a 64-bit whole number";
    case FieldKind::Float:
      if (const auto v = engine::ParseNumber<float>(text)) {
        out.Float(*v);
        return std::nullopt;
      }
      return what + "expected a finite decimal number such as 0.8";
    case FieldKind::Double:
      if (const auto v = engine::ParseNumber<double>(text)) {
        out.Double(*v);
        return std::nullopt;
      }
      return what + "expected a finite decimal number such as 0.8";
    case FieldKind::Bool:
      // The spelling must match exactly, so True is refused. The writer stores the result as a
      // 16-bit 1 or 0.
      if (text == "true" || text == "1") {
        out.Bool(true);
        return std::nullopt;
      }
      if (text == "false" || text == "0") {
        out.Bool(false);
        return std::nullopt;
      }
      return what + "expected true, false, 1 or 0";
    case FieldKind::Date:
      if (const auto date = DateTime::Parse(text)) {
        // Takes off the tick count of 1970 first, then scales the rest to the milliseconds that
        // DateMs stores.
        out.DateMs((date->Ticks - LocalBean::t19700101) / LocalBean::time_factor);
        return std::nullopt;
      }
      return what + "expected a date such as 2024-01-31 12:00:00";
    case FieldKind::String:
      // Measured in bytes, not characters, and tested before String narrows the size plus 2 to 16
      // bits.
      if (text.size() > kMaxStringBytes)
        return "field " + Quoted(field.name) + " is " + std::to_string(text.size()) +
               " bytes long; at most " + std::to_string(kMaxStringBytes) + " fit";
      if (!FitsFormat(text, field.format))
        return what + "expected " + FormatDescription(field.format);
      // Stored exactly as written, so a value such as 14400s keeps its s.
      out.String(text);
      return std::nullopt;
  }
  return what + "unknown field kind";
}

// Compares names by position, so a renamed or swapped column is reported at its own place. Values
// are later matched to fields by index alone, which is why the order has to be right here.
std::optional<CsvError> CheckHeader(const CsvRecord& header, const TableSchema& schema) {
  for (size_t i = 0; i < schema.fields.size(); ++i) {
    // The header ran out before the schema did, so there is no field to point at; the error goes
    // to the column just after its last character.
    if (i >= header.fields.size())
      return CsvError{header.line, header.endColumn,
                      "header ends after " + std::to_string(header.fields.size()) +
                          " columns; next expected " + Quoted(schema.fields[i].name)};
    if (header.fields[i].text != schema.fields[i].name)
      return CsvError{header.fields[i].line, header.fields[i].column,
                      "header column " + std::to_string(i + 1) + " is " +
                          Quoted(header.fields[i].text) + ", expected " +
                          Quoted(schema.fields[i].name)};
  }
  // By now every schema field has matched, so the first surplus column is the one at index
  // schema.fields.size().
  if (header.fields.size() > schema.fields.size()) {
    const CsvField& extra = header.fields[schema.fields.size()];
    return CsvError{extra.line, extra.column,
                    "header has " + std::to_string(header.fields.size()) + " columns, " +
                        std::string(schema.typeName) + " has " +
                        std::to_string(schema.fields.size())};
  }
  return std::nullopt;
}

}  // namespace

std::variant<std::vector<uint8_t>, CsvError> CompileTable(std::string_view csv,
                                                          const TableSchema& schema) {
  auto parsed = ParseCsv(csv);
  if (auto* error = std::get_if<CsvError>(&parsed))
    return *error;
  const auto& records = std::get<std::vector<CsvRecord>>(parsed);
  // Also the result for text that holds nothing but empty lines. The check must stay ahead of
  // records.front() and of the size() - 1 below, which would wrap on an empty list.
  if (records.empty())
    return CsvError{1, 1, "no header row; expected the fields of " + std::string(schema.typeName)};
  if (auto error = CheckHeader(records.front(), schema))
    return *error;

  // Stops at schema.fields.size() when no field bears the key's name; the duplicate check below is
  // then left out.
  size_t keyIndex = 0;
  while (keyIndex < schema.fields.size() && schema.fields[keyIndex].name != schema.keyField)
    ++keyIndex;
  // Maps the text of each key to the line where it first appeared, so that a repeat can name that
  // line.
  std::map<std::string, int> keyLines;

  if (records.size() - 1 > size_t(std::numeric_limits<int32_t>::max()))
    return CsvError{1, 1, "too many rows"};
  TableWriter table;
  // The header is not counted: 11 records give a row count of 10.
  table.Int(static_cast<int32_t>(records.size() - 1));
  for (size_t r = 1; r < records.size(); ++r) {
    const CsvRecord& record = records[r];
    if (record.fields.size() != schema.fields.size()) {
      const bool extra = record.fields.size() > schema.fields.size();
      // With too many values the error points at the first surplus one, otherwise at the end of
      // the row. For a table of two fields, the row a,b,c is reported at column 5 and the row a at
      // column 2.
      const int column = extra ? record.fields[schema.fields.size()].column : record.endColumn;
      return CsvError{record.line, column,
                      "row has " + std::to_string(record.fields.size()) + " values, " +
                          std::string(schema.typeName) + " has " +
                          std::to_string(schema.fields.size()) + " fields"};
    }
    // A fresh writer for each row, so that its size is the length of this row's values alone.
    TableWriter row;
    for (size_t f = 0; f < schema.fields.size(); ++f) {
      if (auto problem = WriteValue(row, schema.fields[f], record.fields[f].text))
        return CsvError{record.fields[f].line, record.fields[f].column, *problem};
    }
    if (keyIndex < schema.fields.size()) {
      const CsvField& key = record.fields[keyIndex];
      // emplace leaves an existing entry untouched, so on a repeat it->second is still the line of
      // the first use.
      const auto [it, fresh] = keyLines.emplace(key.text, key.line);
      if (!fresh)
        return CsvError{key.line, key.column,
                        "duplicate key " + Quoted(key.text) + " (first on line " +
                            std::to_string(it->second) + ")"};
    }
    // The 2 stands for the length field itself. A row with an Int and the string abc has 4 + (2 +
    // 3) = 9 bytes of values and a length of 11.
    const size_t length = row.size() + 2;
    if (length > kMaxRowBytes)
      return CsvError{record.line, 1,
                      "row is " + std::to_string(length) + " bytes long; at most " +
                          std::to_string(kMaxRowBytes) + " fit"};
    // The cast keeps the value because longer rows were refused just above. The length has to go
    // in before the row's bytes.
    table.Short(static_cast<int16_t>(length));
    table.Bytes(row.bytes());
  }
  return table.bytes();
}

}  // namespace mergefort
