/*
 * Turns a field's storage kind into a short lower-case name, returned as a string literal that the
 * caller must not free.
 */
#include "config/RowSchema.h"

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
  // Reached only by a value outside the enum. With no default case, compilers can warn when a new
  // kind is not handled.
  return "?";
}

}  // namespace mergefort
