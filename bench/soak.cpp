// The soak: 24 game hours of autoplay on the real game, the memory sampled at every game hour.
// It fails (the benchmark reports an error) when the memory in use grows after the first hours,
// when any number in the state is NaN or infinite, or negative where it cannot be, or when the
// stage stops advancing (an evolution, which starts the stages again, is not a stop). The samples
// go to the error stream as a table and into the counters (heap_h1 ... in MB, stage_h1 ...).
//
// Memory may still grow a little after the first hours: the pools keep as many blocks, balls
// and coins as were ever out at once, and stages grow until the table's last row. So the heap
// may end at most kGrowthAfterWarmUp above the sample after the warm-up, and over the last
// hours, where nothing new is needed, at most kGrowthAtTheEnd above where they began.
//
//   build/release/bench_soak                         the whole day (a few minutes)
//   MERGEFORT_SOAK_HOURS=3 build/release/bench_soak  a shorter one
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/StateDump.h"
#include "app/sim/Simulation.h"

namespace {

constexpr int64_t kStartMs = 1'772'884'800'000;  // 2026-03-07T12:00:00Z
constexpr int kWarmUpHours = 6;  // caches, pools and the bounded logs fill up in these
constexpr double kGrowthAfterWarmUp = 0.15;
constexpr int kEndHours = 6;
constexpr double kGrowthAtTheEnd = 0.03;
constexpr int kStallHours = 3;  // the stage must have advanced within every span this long

double HeapMegabytes() {
  const struct mallinfo2 info = mallinfo2();  // small blocks, and the large ones mapped apart
  return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
}

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// What is wrong with the numbers of a state dump: NaN or infinite anywhere, negative in the
// parts that count things (the profile, gold per second, the stage, the quick-buy price; not
// the positions of the enemies on the road).
void CheckNumbers(const nlohmann::json& value, const std::string& at, bool counts,
                  std::vector<std::string>& problems) {
  if (value.is_number()) {
    const double v = value.get<double>();
    if (!std::isfinite(v) || (counts && v < 0))
      problems.push_back(at + " is " + value.dump());
  } else if (value.is_structured()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      const std::string key = value.is_object() ? it.key() : std::to_string(it - value.begin());
      const bool inCounts = (counts && key != "position") ||
                            (at.empty() && (key == "profile" || key == "goldPerSecond" ||
                                            key == "stage" || key == "quickBuy"));
      CheckNumbers(*it, at + "/" + key, inCounts, problems);
    }
  }
}

struct Hour {
  double heap, resident;
  int stage;
};

void Soak(benchmark::State& state) {
  const char* hoursText = std::getenv("MERGEFORT_SOAK_HOURS");
  const int hours = hoursText != nullptr ? std::max(1, std::atoi(hoursText)) : 24;
  std::vector<Hour> samples;
  std::vector<std::string> problems;
  for (auto _ : state) {
    mergefort::sim::SimSetup setup{MERGEFORT_BUILD_DATA_DIR, "", 24, kStartMs};
    setup.afterSample = [&](mergefort::GameSession& session, const mergefort::sim::SimSample& s) {
      if (s.minute % 60 != 0)
        return;
      samples.push_back({HeapMegabytes(), ResidentMegabytes(), s.stage});
      std::vector<std::string> found;
      CheckNumbers(mergefort::DumpState(session), "", false, found);
      for (const std::string& f : found)
        problems.push_back("hour " + std::to_string(s.minute / 60) + ": " + f);
    };
    // The progress lines are dropped, not kept: a day of them would grow the measured heap.
    std::ostream discarded(nullptr);
    const auto run = mergefort::sim::Simulate(setup, hours * 60.0, discarded);
    if (!run.ok()) {
      state.SkipWithError(run.error().c_str());
      return;
    }
    state.counters["game_hours_per_second"] =
        run.value().gameSeconds / 3600 / run.value().wallSeconds;
  }
  for (size_t h = 0; h < samples.size(); ++h) {
    const std::string n = std::to_string(h + 1);
    state.counters["heap_h" + n] = samples[h].heap;
    state.counters["stage_h" + n] = samples[h].stage;
  }
  std::fprintf(stderr, "hour   heap MB   resident MB   stage\n");
  for (size_t h = 0; h < samples.size(); ++h)
    std::fprintf(stderr, "%4zu %9.2f %13.2f %7d\n", h + 1, samples[h].heap, samples[h].resident,
                 samples[h].stage);
  const auto grewPast = [&](size_t from, double growth) {
    for (size_t h = from + 1; h < samples.size(); ++h) {
      if (samples[h].heap > samples[from].heap * (1 + growth)) {
        problems.push_back("the heap grew from " + std::to_string(samples[from].heap) +
                           " MB at hour " + std::to_string(from + 1) + " to " +
                           std::to_string(samples[h].heap) + " MB at hour " +
                           std::to_string(h + 1));
        return;
      }
    }
  };
  if (samples.size() > static_cast<size_t>(kWarmUpHours))
    grewPast(kWarmUpHours - 1, kGrowthAfterWarmUp);
  if (samples.size() > static_cast<size_t>(kWarmUpHours + kEndHours))
    grewPast(samples.size() - 1 - kEndHours, kGrowthAtTheEnd);
  // Progress: within every kStallHours the stage went up in some hour. An evolution starts the
  // stages again from the first, so the stage at the end of a span may lie below its start.
  for (size_t h = kStallHours; h < samples.size(); ++h) {
    bool advanced = false;
    for (size_t i = h + 1 - kStallHours; i <= h; ++i)
      advanced = advanced || samples[i].stage > samples[i - 1].stage;
    if (!advanced)
      problems.push_back("the stage stayed at " + std::to_string(samples[h].stage) + " from hour " +
                         std::to_string(h + 1 - kStallHours) + " to hour " + std::to_string(h + 1));
  }
  if (!problems.empty()) {
    std::string all;
    for (const std::string& p : problems)
      all += (all.empty() ? "" : "; ") + p;
    state.SkipWithError(all.c_str());
  }
}
BENCHMARK(Soak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
