/*
 * Turns a frame's drawing into one float array and one byte buffer of texts, which the page reads
 * straight from WebAssembly memory. Begin empties both, FillMesh, DrawText and SetClip append to
 * them in painting order, and End passes them on. Meshes are first split into runs of solid or of
 * coloured triangles, each written as one command. Measured text widths are kept separately and
 * outlive the frame.
 */
#include "web/CanvasPainter.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <limits>

// clang-format off
EM_JS(void, mf_paint_frame, (const float* commands, int count, const char* texts, int length), {
  Module.page.paint.paint(HEAPF32.subarray(commands >> 2, (commands >> 2) + count),
                          HEAPU8.subarray(texts, texts + length));
});

// The byte length comes with the pointer, so the decoder looks for no terminator.
EM_JS(double, mf_measure_text, (const char* text, int length, int size, int bold), {
  return Module.page.paint.measure(
      new TextDecoder().decode(HEAPU8.subarray(text, text + length)), size, bold !== 0);
});
// clang-format on

namespace mergefort::web {

namespace {

enum Op : int { kClear = 1, kClip = 2, kSolid = 3, kGradient = 4, kText = 5 };

// The comparison is exact: colours a rounding step apart count as different, which only splits a
// run in two.
bool SameColor(Color a, Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool Uniform(const client::Vertex* t) {
  return SameColor(t[0].color, t[1].color) && SameColor(t[0].color, t[2].color);
}

// One number that changes across a coloured triangle wherever one of its channels does.
float Intensity(Color c) {
  return c.r + c.g + c.b + c.a;
}

// The direction in which the colours of a linearly coloured triangle change; none when they
// do not (or the triangle has no area).
std::optional<Vec2> ColorSlope(const client::Vertex* t) {
  const Vec2 e1 = t[1].position - t[0].position, e2 = t[2].position - t[0].position;
  const float d1 = Intensity(t[1].color) - Intensity(t[0].color);
  const float d2 = Intensity(t[2].color) - Intensity(t[0].color);
  const float det = e1.x * e2.y - e1.y * e2.x;
  // The determinant is twice the triangle's signed area; dividing by one near 0 would give a
  // meaningless direction.
  if (std::abs(det) < 1e-6f)
    return std::nullopt;
  // Solves slope · e1 = d1 and slope · e2 = d2 by Cramer's rule. With e1 = (10, 0), e2 = (0, 20),
  // d1 = 0 and d2 = 1, det is 200 and the slope is (0, 0.05): the intensity grows by 0.05 per
  // pixel downwards.
  const Vec2 slope{(d1 * e2.y - d2 * e1.y) / det, (d2 * e1.x - d1 * e2.x) / det};
  if (slope.Length() < 1e-9f)
    return std::nullopt;
  return slope;
}

}  // namespace

void CanvasPainter::Push(std::initializer_list<float> values) {
  commands_.insert(commands_.end(), values);
}

void CanvasPainter::PushColor(Color c) {
  Push({c.r, c.g, c.b, c.a});
}

void CanvasPainter::Begin(const Color& background) {
  commands_.clear();
  texts_.clear();
  Push({kClear, background.r, background.g, background.b});
}

void CanvasPainter::FillMesh(const Mesh& mesh) {
  // Rounded down to whole triangles: of 8 vertices the last 2 are ignored, and fewer than 3 paint
  // nothing.
  const size_t triangles = mesh.size() / 3 * 3;
  size_t begin = 0;
  while (begin < triangles) {
    // The first triangle decides the kind of run. Two red triangles, a blue one and two coloured
    // ones give three commands, of 6, 3 and 6 vertices.
    const bool uniform = Uniform(&mesh[begin]);
    size_t end = begin + 3;
    // A solid run goes on only in the same colour, while a coloured run takes in each following
    // triangle that is not of one colour.
    while (end < triangles && Uniform(&mesh[end]) == uniform &&
           (!uniform || SameColor(mesh[end].color, mesh[begin].color)))
      end += 3;
    if (uniform) {
      Solid(mesh, begin, end);
    } else {
      Gradient(mesh, begin, end);
    }
    begin = end;
  }
}

void CanvasPainter::Solid(const Mesh& mesh, size_t begin, size_t end) {
  // The run has one colour, so its first vertex tells whether it is invisible. Gradient has no
  // such test, since alpha can vary along its run.
  if (mesh[begin].color.a <= 0)
    return;
  // The count is in vertices, not triangles.
  Push({kSolid, static_cast<float>(end - begin)});
  PushColor(mesh[begin].color);
  Vertices(mesh, begin, end);
}

// The colours of a run of coloured triangles (a gradient, clipped or turned) change along one
// direction: the run is painted with a linear gradient between its two farthest vertices along it.
void CanvasPainter::Gradient(const Mesh& mesh, size_t begin, size_t end) {
  std::optional<Vec2> slope;
  // The first triangle that yields a direction sets it for the whole run; those without area or
  // colour change are passed over.
  for (size_t i = begin; i < end && !slope; i += 3)
    slope = ColorSlope(&mesh[i]);
  // When no triangle gives a direction, the run is taken to change from top to bottom.
  const Vec2 along = slope.value_or(Vec2{0, 1});
  size_t low = begin, high = begin;
  float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
  for (size_t i = begin; i < end; ++i) {
    // The vertex's position projected on the direction. The slope is not of unit length, which
    // does no harm because the distances are only compared with each other.
    const float d = mesh[i].position.x * along.x + mesh[i].position.y * along.y;
    if (d < lowest) {
      lowest = d;
      low = i;
    }
    if (d > highest) {
      highest = d;
      high = i;
    }
  }
  const client::Vertex &a = mesh[low], &b = mesh[high];
  // The two end points carry their own vertices' colours, so the gradient starts and stops exactly
  // at the run's extent.
  Push({kGradient, static_cast<float>(end - begin), a.position.x, a.position.y});
  PushColor(a.color);
  Push({b.position.x, b.position.y});
  PushColor(b.color);
  Vertices(mesh, begin, end);
}

void CanvasPainter::Vertices(const Mesh& mesh, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i)
    Push({mesh[i].position.x, mesh[i].position.y});
}

void CanvasPainter::DrawText(const std::string& text, const TextStyle& style, Vec2 centre,
                             Vec2 scale, float angleDegrees, Color color) {
  if (text.empty() || color.a <= 0)
    return;
  // The same limits as in MeasureWidth, so a text is measured at the size it is painted in.
  const int size = std::clamp(style.size, client::kMinTextSize, client::kMaxTextSize);
  // The offset is the buffer's size before this text is appended, so the command has to be pushed
  // before texts_ grows. Offset and length count UTF-8 bytes, not characters: after "abc", the
  // next text starts at 3.
  Push({kText, static_cast<float>(texts_.size()), static_cast<float>(text.size()),
        static_cast<float>(size), style.bold ? 1.0f : 0.0f, static_cast<float>(style.align),
        static_cast<float>(std::max(0, style.wrapWidth)), centre.x, centre.y, scale.x, scale.y,
        angleDegrees * engine::kDegToRad});
  PushColor(color);
  texts_ += text;
}

void CanvasPainter::SetClip(const std::optional<engine::Rect>& clip) {
  if (!clip) {
    // A negative width stands for no clip, which is why real rectangles have their sizes raised to
    // at least 0 below: an inverted one stays an empty clip instead of lifting the clip.
    Push({kClip, 0, 0, -1, -1});
    return;
  }
  Push({kClip, clip->x, clip->y, std::max(0.0f, clip->w), std::max(0.0f, clip->h)});
}

void CanvasPainter::End() {
  // The page gets views of these buffers, not copies, so they must stay unchanged during the call.
  mf_paint_frame(commands_.data(), static_cast<int>(commands_.size()), texts_.data(),
                 static_cast<int>(texts_.size()));
}

float CanvasPainter::MeasureWidth(const std::string& text, int size, bool bold) {
  if (text.empty())
    return 0;
  size = std::clamp(size, client::kMinTextSize, client::kMaxTextSize);
  // The key is made after clamping, so sizes beyond a limit share one entry with the limit itself.
  auto key = std::make_tuple(text, size, bold);
  if (auto it = widths_.find(key); it != widths_.end())
    return it->second;
  constexpr size_t kMaxWidths = 4096;  // texts change (counters): the oldest are not worth keeping
  // The whole map is dropped at once, so texts still in use are measured once more and stored
  // again.
  if (widths_.size() >= kMaxWidths)
    widths_.clear();
  const float width = static_cast<float>(
      mf_measure_text(text.data(), static_cast<int>(text.size()), size, bold ? 1 : 0));
  widths_.emplace(std::move(key), width);
  return width;
}

}  // namespace mergefort::web
