/*
 * Reads a written target by trying the cell form, then the point, and taking whatever else is not
 * empty as an object path.
 */
#include "app/PointerTarget.h"

#include "app/Quoted.h"
#include "engine/NumberText.h"

namespace mergefort {

namespace {

constexpr std::string_view kCellPrefix = "cell:";

}  // namespace

Result<PointerTarget> ParsePointerTarget(std::string_view text) {
  if (text.starts_with(kCellPrefix)) {
    std::optional<int> index = engine::ParseNumber<int>(text.substr(kCellPrefix.size()));
    // The prefix settles the form: "cell:-1" is an error and is not retried as a path.
    if (!index || *index < 0)
      return Failure{"bad cell in " + Quoted(text) + " (want cell:N, N from 0)"};
    return PointerTarget{CellTarget{*index}};
  }
  if (size_t comma = text.find(','); comma != std::string_view::npos) {
    std::optional<float> x = engine::ParseNumber<float>(text.substr(0, comma));
    std::optional<float> y = engine::ParseNumber<float>(text.substr(comma + 1));
    // If either half is no number, the text falls through and becomes a path, comma included.
    if (x && y)
      return PointerTarget{engine::Vec2{*x, *y}};
  }
  if (text.empty())
    return Failure{"empty target (want cell:N, an object path or X,Y)"};
  return PointerTarget{PathTarget{std::string(text)}};
}

}  // namespace mergefort
