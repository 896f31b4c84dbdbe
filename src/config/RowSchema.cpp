#include "config/RowSchema.h"

#include <charconv>
#include <cmath>

namespace mergefort {

const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Short:
      return "short";
    case FieldKind::Int:
      return "int";
    case FieldKind::Long:
      return "long";
    case FieldKind::Float:
      return "float";
    case FieldKind::Double:
      return "double";
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Date:
      return "date";
    case FieldKind::String:
      return "string";
  }
  return "?";
}

double FloatForDisplay(float value) {
  if (!std::isfinite(value))
    return value;
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = value;
  if (ec == std::errc{})
    std::from_chars(buffer, end, shortest);
  return shortest;
}

}  // namespace mergefort
