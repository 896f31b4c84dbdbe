#include "engine/BoxGrid.h"

#include <cmath>

namespace engine {

namespace {

// A cell spans this many of the boxes' mean lengths: a box then covers one to four cells, and a
// cell holds the few boxes near it.
constexpr float kCellLengths = 1.5f;
constexpr int kMostCells = 32;  // along one axis, however far apart a few boxes lie

float Coordinate(Vec3 v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

struct AxisStats {
  float low = INFINITY, high = -INFINITY;  // of the grown bounds, finite ones only
  double sum = 0, sumSq = 0, length = 0;   // of the centres and the lengths
};

}  // namespace

BoxGrid::Span BoxGrid::SpanOf(const Aabb& box) const {
  return {u_.Cell(Coordinate(box.min, u_.index) - margin_),
          u_.Cell(Coordinate(box.max, u_.index) + margin_),
          v_.Cell(Coordinate(box.min, v_.index) - margin_),
          v_.Cell(Coordinate(box.max, v_.index) + margin_)};
}

int BoxGrid::ReportCell(const Aabb& a, const Aabb& b) const {
  const float u = std::max(Coordinate(a.min, u_.index), Coordinate(b.min, u_.index));
  const float v = std::max(Coordinate(a.min, v_.index), Coordinate(b.min, v_.index));
  return v_.Cell(v) * columns_ + u_.Cell(u);
}

void BoxGrid::Build(const std::vector<Item>& items, float margin) {
  margin_ = margin;
  AxisStats stats[3];
  for (const Item& item : items) {
    for (int a = 0; a < 3; ++a) {
      const float low = Coordinate(item.box.min, a) - margin;
      const float high = Coordinate(item.box.max, a) + margin;
      if (!std::isfinite(low) || !std::isfinite(high))
        continue;
      AxisStats& s = stats[a];
      s.low = std::min(s.low, low);
      s.high = std::max(s.high, high);
      const double centre = 0.5 * (static_cast<double>(low) + high);
      s.sum += centre;
      s.sumSq += centre * centre;
      s.length += static_cast<double>(high) - low;
    }
  }
  // The two axes where the boxes spread most for their length keep them apart best.
  const double n = static_cast<double>(std::max<size_t>(items.size(), 1));
  double score[3];
  for (int a = 0; a < 3; ++a) {
    const double mean = stats[a].sum / n;
    const double length = stats[a].length / n + 1e-6;
    score[a] = (stats[a].sumSq / n - mean * mean) / (length * length);
  }
  const int dropped = score[0] <= score[1] && score[0] <= score[2] ? 0
                      : score[1] <= score[2]                       ? 1
                                                                   : 2;
  auto layAxis = [&](Axis& axis, int index) {
    const AxisStats& s = stats[index];
    axis.index = index;
    const float extent = s.high >= s.low ? s.high - s.low : 0;
    axis.origin = s.high >= s.low ? s.low : 0;
    float cell = std::max(static_cast<float>(s.length / n) * kCellLengths, extent / kMostCells);
    if (!(cell > 0) || !std::isfinite(cell))
      cell = 1;
    axis.inverseCell = 1 / cell;
    axis.cells = std::min(kMostCells, static_cast<int>(extent * axis.inverseCell) + 1);
  };
  layAxis(u_, dropped == 0 ? 1 : 0);
  layAxis(v_, dropped == 2 ? 1 : 2);
  columns_ = u_.cells;

  // A counting sort of the items into their cells.
  cellStart_.assign(static_cast<size_t>(u_.cells * v_.cells) + 1, 0);
  spans_.resize(items.size());
  for (size_t k = 0; k < items.size(); ++k) {
    const Span span = spans_[k] = SpanOf(items[k].box);
    for (int v = span.v0; v <= span.v1; ++v) {
      for (int u = span.u0; u <= span.u1; ++u)
        ++cellStart_[static_cast<size_t>(v * columns_ + u) + 1];
    }
  }
  for (size_t c = 1; c < cellStart_.size(); ++c)
    cellStart_[c] += cellStart_[c - 1];
  listed_.resize(static_cast<size_t>(cellStart_.back()));
  for (size_t k = 0; k < items.size(); ++k) {
    const Span& span = spans_[k];
    for (int v = span.v0; v <= span.v1; ++v) {
      for (int u = span.u0; u <= span.u1; ++u)
        listed_[static_cast<size_t>(cellStart_[static_cast<size_t>(v * columns_ + u)]++)] =
            items[k];
    }
  }
  // The fill moved each start to the next cell's: shift them back.
  for (size_t c = cellStart_.size() - 1; c > 0; --c)
    cellStart_[c] = cellStart_[c - 1];
  cellStart_[0] = 0;
}

}  // namespace engine
