// Compiles the CSV source of one table into its binary table file. The header row must name the
// schema's fields in order; each value must fit its field (numbers in range, booleans true/false
// or 1/0, dates "YYYY-MM-DD HH:MM:SS[.mmm]", string fields that hold numbers in their format);
// keys must be unique. Each row stores its length in bytes, the two length bytes included.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/tables/Csv.h"
#include "config/RowSchema.h"

namespace mergefort {

[[nodiscard]] std::variant<std::vector<uint8_t>, CsvError> CompileTable(std::string_view csv,
                                                                        const TableSchema& schema);

}  // namespace mergefort
