// Reads arbitrary text as a UTC time (the --clock option and a script's `clock` line) and then
// moves a fake clock set to it by the seconds the last 8 bytes hold. Whatever parses lies within
// the years a clock can show and reads back from its own ISO form; a clock moved by any amount,
// however large or odd, stays within those years.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/Clock.h"

using mergefort::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const std::optional<int64_t> ms = engine::ParseUtcToMs(text, &why);
  Check(ms.has_value() == why.empty());
  if (ms) {
    Check(*ms >= engine::kMinUtcMs && *ms <= engine::kMaxUtcMs && *ms % 1000 == 0);
    const std::string iso = engine::FormatUtcIso(*ms).substr(0, 19) + "Z";  // without the ms
    Check(engine::ParseUtcToMs(iso) == ms);
  }
  double seconds = 0;
  if (size >= sizeof seconds)
    std::memcpy(&seconds, data + size - sizeof seconds, sizeof seconds);
  engine::FakeClock clock(ms.value_or(0));
  for (int i = 0; i < 3; ++i) {
    clock.Advance(seconds);
    const int64_t now = clock.NowMs();
    Check(now >= engine::kMinUtcMs && now <= engine::kMaxUtcMs);
    engine::FormatUtcIso(now);
  }
  return 0;
}
