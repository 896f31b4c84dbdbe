#include "engine/BoxGrid.h"

#include <cmath>

namespace engine {

namespace {

// A cell spans this many of the boxes' typical lengths: a box then covers one to four cells, and
// a cell holds the few boxes near it. (Measured on a busy battle: bodies by their mean length,
// still colliders, among which a few walls span the road, by their median.)
constexpr float kMeanLengthsPerCell = 2;
constexpr float kMedianLengthsPerCell = 1;
constexpr size_t kFewest = 16;  // boxes tested pair by pair, in one cell, rather than laid out
constexpr int kMostCells = 32;
constexpr int kFarOff = 4;  // cells this many times too small for all the boxes: a few are far off
                            // // along one axis, however far apart a few boxes lie
constexpr float kFar = 1e30f;  // farther coordinates (and infinite or NaN ones) lay nothing out

struct AxisStats {
  float low = kFar, high = -kFar;        // of the grown bounds
  float sum = 0, sumSq = 0, length = 0;  // of the centres and the lengths
};

}  // namespace

void BoxGrid::Build(const std::vector<Item>& items, float margin, Sizing sizing) {
  margin_ = margin;
  if (items.size() <= kFewest) {
    LayOneCell(items);
    return;
  }
  AxisStats stats[3];
  float counted = 0;
  for (const Item& item : items) {
    const Vec3 low = item.box.min, high = item.box.max;
    if (!(low.x > -kFar && low.y > -kFar && low.z > -kFar && high.x < kFar && high.y < kFar &&
          high.z < kFar))
      continue;
    counted += 1;
    for (int a = 0; a < 3; ++a) {
      AxisStats& s = stats[a];
      const float from = Coordinate(low, a) - margin, to = Coordinate(high, a) + margin;
      s.low = std::min(s.low, from);
      s.high = std::max(s.high, to);
      const float centre = 0.5f * (from + to);
      s.sum += centre;
      s.sumSq += centre * centre;
      s.length += to - from;
    }
  }
  // The two axes where the boxes spread most for their length keep them apart best.
  const float n = std::max(counted, 1.0f);
  float score[3];
  for (int a = 0; a < 3; ++a) {
    const float mean = stats[a].sum / n;
    const float length = stats[a].length / n + 1e-6f;
    score[a] = (stats[a].sumSq / n - mean * mean) / (length * length);
  }
  const int dropped = score[0] <= score[1] && score[0] <= score[2] ? 0
                      : score[1] <= score[2]                       ? 1
                                                                   : 2;
  auto typicalLength = [&](int index) {
    if (sizing == Sizing::Mean)
      return stats[index].length / n;
    lengths_.clear();
    for (const Item& item : items) {
      const float length = Coordinate(item.box.max, index) - Coordinate(item.box.min, index);
      if (length < kFar)
        lengths_.push_back(length + 2 * margin);
    }
    if (lengths_.empty())
      return 0.0f;
    const auto middle = lengths_.begin() + static_cast<std::ptrdiff_t>(lengths_.size() / 2);
    std::nth_element(lengths_.begin(), middle, lengths_.end());
    return *middle;
  };
  // The centres' 10th and 90th percentiles along an axis: where the bulk of the boxes lies.
  auto bulk = [&](int index) {
    lengths_.clear();
    for (const Item& item : items) {
      const float centre =
          0.5f * (Coordinate(item.box.min, index) + Coordinate(item.box.max, index));
      if (centre > -kFar && centre < kFar)
        lengths_.push_back(centre);
    }
    const auto at = [&](size_t percent) {
      const auto it =
          lengths_.begin() + static_cast<std::ptrdiff_t>(lengths_.size() * percent / 100);
      std::nth_element(lengths_.begin(), it, lengths_.end());
      return *it;
    };
    const float low = at(10);
    return std::pair{low, at(90)};
  };
  // Cells are walked whether they hold anything or not: about two cells a box, at most.
  const int most = std::clamp(
      static_cast<int>(std::sqrt(2.0f * static_cast<float>(items.size()))) + 1, 2, kMostCells);
  // `most` cells of at least `cell` along an axis, over where the boxes lie; where a few lie so far
  // off that the cells would have to grow many times over, over the bulk of them, the few others
  // then counting as in the border cells.
  auto layAxis = [&](Axis& axis, int index, float cell) {
    const AxisStats& s = stats[index];
    axis.index = index;
    if (!(cell > 0) || !std::isfinite(cell))
      cell = 1;
    float from = s.high >= s.low ? s.low : 0;
    float extent = s.high >= s.low ? s.high - s.low : 0;
    if (extent > cell * static_cast<float>(most * kFarOff)) {
      const auto [low, high] = bulk(index);
      from = low - cell;
      extent = high - low + 2 * cell;
    }
    cell = std::max(cell, extent / static_cast<float>(most));
    axis.origin = from;
    axis.inverseCell = 1 / cell;
    axis.cells = std::min(most, static_cast<int>(extent * axis.inverseCell) + 1);
  };
  const int uIndex = dropped == 0 ? 1 : 0, vIndex = dropped == 2 ? 1 : 2;
  const float lengths = sizing == Sizing::Mean ? kMeanLengthsPerCell : kMedianLengthsPerCell;
  layAxis(u_, uIndex, typicalLength(uIndex) * lengths);
  layAxis(v_, vIndex, typicalLength(vIndex) * lengths);
  columns_ = u_.cells;

  // A counting sort of the items into their cells.
  cellStart_.assign(static_cast<size_t>(u_.cells * v_.cells) + 1, 0);
  spans_.resize(items.size());
  ids_.resize(items.size());
  for (size_t k = 0; k < items.size(); ++k) {
    ids_[k] = items[k].id;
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
        listed_[static_cast<size_t>(cellStart_[static_cast<size_t>(v * columns_ + u)]++)] = {
            items[k].box, items[k].id, span.u0, span.v0};
    }
  }
  // The fill moved each start to the next cell's: shift them back.
  for (size_t c = cellStart_.size() - 1; c > 0; --c)
    cellStart_[c] = cellStart_[c - 1];
  cellStart_[0] = 0;
}

void BoxGrid::LayOneCell(const std::vector<Item>& items) {
  u_ = Axis{0};
  v_ = Axis{2};
  columns_ = 1;
  cellStart_.assign({0, static_cast<int>(items.size())});
  listed_.clear();
  spans_.assign(items.size(), Span{});
  ids_.resize(items.size());
  for (size_t k = 0; k < items.size(); ++k) {
    listed_.push_back({items[k].box, items[k].id, 0, 0});
    ids_[k] = items[k].id;
  }
}

bool BoxGrid::Move(size_t position, const Aabb& box) {
  const Span span = SpanOf(box);
  const Span& was = spans_[position];
  if (span.u0 != was.u0 || span.u1 != was.u1 || span.v0 != was.v0 || span.v1 != was.v1)
    return false;
  const int id = ids_[position];
  for (int v = span.v0; v <= span.v1; ++v) {
    for (int u = span.u0; u <= span.u1; ++u) {
      const int cell = v * columns_ + u;
      for (int i = cellStart_[static_cast<size_t>(cell)];
           i < cellStart_[static_cast<size_t>(cell) + 1]; ++i) {
        if (listed_[static_cast<size_t>(i)].id == id)
          listed_[static_cast<size_t>(i)].box = box;
      }
    }
  }
  return true;
}

}  // namespace engine
