#include <cmath>

#include "app/GameSession.h"
#include "app/dump/Sections.h"

namespace mergefort {

nlohmann::json DumpTime(GameSession& session) {
  engine::Engine& engine = session.engine();
  const int64_t utcMs = engine.clock().NowMs();
  // Game time sums float frame steps; rounded to the microsecond it reads as the seconds a
  // script waited (2, not 2.0000001), and scripts can compare it exactly.
  const double gameSeconds = std::round(engine.time().time * 1e6) / 1e6;
  return {{"utc", engine::FormatUtcIso(utcMs)},
          {"utcMs", utcMs},
          {"frame", engine.time().frameCount},
          {"gameSeconds", gameSeconds}};
}

}  // namespace mergefort
