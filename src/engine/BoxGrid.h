// A uniform grid of boxes over the two world axes along which they spread most for their size,
// for finding the boxes that overlap without testing every pair: balls and blocks in lanes side
// by side overlap on whichever one axis a sweep would sort by, but a grid keeps the lanes apart.
//
// Each box is listed in every cell its bounds, grown by the margin, cover. A pair listed together
// in several cells is reported by only one of them: the cell of the greater of the two lower
// corners, which lies in both boxes' cells whenever they overlap within the margin, so each pair
// is seen exactly once without a sort or a set. Boxes outside the grid count as in its border
// cells. Laying the grid again reuses its lists; internal to the engine.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/PhysicsShapes.h"

namespace engine {

// Whether two boxes are no more than `margin` apart along every axis.
inline bool Overlaps(const Aabb& a, const Aabb& b, float margin) {
  return a.min.x <= b.max.x + margin && b.min.x <= a.max.x + margin &&
         a.min.y <= b.max.y + margin && b.min.y <= a.max.y + margin &&
         a.min.z <= b.max.z + margin && b.min.z <= a.max.z + margin;
}

class BoxGrid {
 public:
  struct Item {
    Aabb box;
    int id = 0;
  };

  // How big a cell is: a small multiple of the boxes' mean length, or of their median length
  // where a few boxes much longer than the rest (walls, floors) would make the mean too coarse.
  enum class Sizing { Mean, Median };
  // Lays the grid out for these boxes and lists them (copied) in it.
  void Build(const std::vector<Item>& items, float margin, Sizing sizing = Sizing::Mean);

  // Gives the item at `position` of the list Build was given new bounds, if they keep it in the
  // same cells; false (and nothing changed) if they do not, when the grid is to be laid again.
  bool Move(size_t position, const Aabb& box);

  // visit(idA, idB) for each pair of listed boxes that overlap within the margin, once; A was
  // listed before B.
  template <class Visit>
  void ForEachPair(Visit&& visit) const {
    for (int cell = 0; cell + 1 < static_cast<int>(cellStart_.size()); ++cell) {
      const int end = cellStart_[static_cast<size_t>(cell) + 1];
      for (int i = cellStart_[static_cast<size_t>(cell)]; i < end; ++i) {
        const Item& a = listed_[static_cast<size_t>(i)];
        for (int j = i + 1; j < end; ++j) {
          const Item& b = listed_[static_cast<size_t>(j)];
          if (Overlaps(a.box, b.box, margin_) && ReportCell(a.box, b.box) == cell)
            visit(a.id, b.id);
        }
      }
    }
  }

  // visit(id) for each listed box that overlaps `box` within the margin, once.
  template <class Visit>
  void ForEachOverlap(const Aabb& box, Visit&& visit) const {
    if (listed_.empty())
      return;
    const Span span = SpanOf(box);
    for (int v = span.v0; v <= span.v1; ++v) {
      for (int u = span.u0; u <= span.u1; ++u) {
        const int cell = v * columns_ + u;
        const int end = cellStart_[static_cast<size_t>(cell) + 1];
        for (int i = cellStart_[static_cast<size_t>(cell)]; i < end; ++i) {
          const Item& item = listed_[static_cast<size_t>(i)];
          if (Overlaps(box, item.box, margin_) && ReportCell(box, item.box) == cell)
            visit(item.id);
        }
      }
    }
  }

 private:
  struct Axis {
    int index = 0;  // x, y or z
    float origin = 0;
    float inverseCell = 1;  // cells per world unit
    int cells = 1;
    // The cell of a coordinate; never decreasing in x, so a box's span holds the cell of any
    // point within its grown bounds.
    int Cell(float x) const {
      const float f = (x - origin) * inverseCell;
      if (!(f > 0))
        return 0;
      return f >= static_cast<float>(cells) ? cells - 1 : static_cast<int>(f);
    }
  };
  struct Span {
    int u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  };
  static float Coordinate(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
  void LayOneCell(const std::vector<Item>& items);
  Span SpanOf(const Aabb& box) const {
    return {u_.Cell(Coordinate(box.min, u_.index) - margin_),
            u_.Cell(Coordinate(box.max, u_.index) + margin_),
            v_.Cell(Coordinate(box.min, v_.index) - margin_),
            v_.Cell(Coordinate(box.max, v_.index) + margin_)};
  }
  int ReportCell(const Aabb& a, const Aabb& b) const {
    const float u = std::max(Coordinate(a.min, u_.index), Coordinate(b.min, u_.index));
    const float v = std::max(Coordinate(a.min, v_.index), Coordinate(b.min, v_.index));
    return v_.Cell(v) * columns_ + u_.Cell(u);
  }

  Axis u_, v_;
  int columns_ = 1;  // cells along u: a cell is v * columns_ + u
  float margin_ = 0;
  std::vector<int> cellStart_;  // where each cell's run of listed_ starts, and one past the last
  std::vector<Item> listed_;    // the items cell by cell
  std::vector<Span> spans_;     // each item's cells, by its position in the list laid out
  std::vector<int> ids_;        // each item's id, likewise
  std::vector<float> lengths_;  // the items' lengths along one axis, for a median
};

}  // namespace engine
