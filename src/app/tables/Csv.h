// A CSV reader for the table sources: comma-separated fields, one record a line (LF or CRLF),
// fields in double quotes may hold commas, line breaks and "" for a quote. The text must be
// UTF-8 (a leading byte-order mark is skipped). Empty lines are skipped. Every field keeps the
// line and column (counted in characters, from 1) where it starts, for messages.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mergefort {

struct CsvField {
  std::string text;
  int line = 0;
  int column = 0;
};

struct CsvRecord {
  std::vector<CsvField> fields;
  int line = 0;
  int endColumn = 0;  // the column just after the record's last character
};

struct CsvError {
  int line = 0;
  int column = 0;
  std::string message;
};

[[nodiscard]] std::variant<std::vector<CsvRecord>, CsvError> ParseCsv(std::string_view text);

}  // namespace mergefort
