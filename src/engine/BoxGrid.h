// A uniform grid of boxes over the two world axes along which they spread most for their size,
// for finding the boxes that overlap without testing every pair: balls and blocks in lanes side
// by side overlap on whichever one axis a sweep would sort by, but a grid keeps the lanes apart.
//
// Each box is listed in every cell its bounds, grown by the margin, cover. A pair listed together
// in several cells is tested in only one of them, the first cell both share (along each axis the
// later of the two boxes' first cells), so each pair is tested and reported once, without a sort
// or a set. Boxes outside the grid count as in its border cells. Laying the grid again reuses its
// lists; internal to the engine.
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
    Aabb box;  // min <= max on every axis (or NaN, which overlaps nothing)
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
    for (int v = 0; v < v_.cells; ++v) {
      for (int u = 0; u < columns_; ++u) {
        const size_t cell = static_cast<size_t>(v * columns_ + u);
        const int end = cellStart_[cell + 1];
        for (int i = cellStart_[cell]; i < end; ++i) {
          const Listed& a = listed_[static_cast<size_t>(i)];
          for (int j = i + 1; j < end; ++j) {
            const Listed& b = listed_[static_cast<size_t>(j)];
            if (FirstShared(a, b, u, v) && Overlaps(a.box, b.box, margin_))
              visit(a.id, b.id);
          }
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
    const Listed query{box, 0, span.u0, span.v0};
    for (int v = span.v0; v <= span.v1; ++v) {
      for (int u = span.u0; u <= span.u1; ++u) {
        const size_t cell = static_cast<size_t>(v * columns_ + u);
        const int end = cellStart_[cell + 1];
        for (int i = cellStart_[cell]; i < end; ++i) {
          const Listed& item = listed_[static_cast<size_t>(i)];
          if (FirstShared(query, item, u, v) && Overlaps(box, item.box, margin_))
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
  struct Listed {
    Aabb box;
    int id = 0;
    int firstU = 0, firstV = 0;  // the box's first cell along each axis
  };
  // Whether cell (u, v) is the first that both boxes cover. Boxes that overlap within the margin
  // cover it (their grown bounds overlap, and the cells follow the coordinates in order).
  static bool FirstShared(const Listed& a, const Listed& b, int u, int v) {
    return std::max(a.firstU, b.firstU) == u && std::max(a.firstV, b.firstV) == v;
  }
  static float Coordinate(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
  void LayOneCell(const std::vector<Item>& items);
  Span SpanOf(const Aabb& box) const {
    return {u_.Cell(Coordinate(box.min, u_.index) - margin_),
            u_.Cell(Coordinate(box.max, u_.index) + margin_),
            v_.Cell(Coordinate(box.min, v_.index) - margin_),
            v_.Cell(Coordinate(box.max, v_.index) + margin_)};
  }

  Axis u_, v_;
  int columns_ = 1;  // cells along u: a cell is v * columns_ + u
  float margin_ = 0;
  std::vector<int> cellStart_;  // where each cell's run of listed_ starts, and one past the last
  std::vector<Listed> listed_;  // the items cell by cell
  std::vector<Span> spans_;     // each item's cells, by its position in the list laid out
  std::vector<int> ids_;        // each item's id, likewise
  std::vector<float> lengths_;  // the items' lengths along one axis, for a median
};

}  // namespace engine
