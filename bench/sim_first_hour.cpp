// The simulator's first hour of a new game, as `mergefort sim --minutes 60 --seed 3` plays it: the
// active player from the new-user guide to some sixty stages, the road busy all the while. One
// iteration is one run of the hour.
//
// Goals: 10,000x real time ("x real time", game time over the wall time of the run, boot
// included), and fewer than 50 heap allocations a simulated second ("allocs/game s", from the
// fifth game minute on, when the guide is done and the battle runs; "worst minute" is the
// allocations a second of the minute with the most).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocationCount.h"
#include "app/sim/Policy.h"
#include "app/sim/Simulation.h"

namespace {

constexpr double kMinutes = 60;
constexpr int kCountedFromMinute = 5;

// Notes the allocation count at the end of each game minute; allocates nothing while the run
// plays.
class MinuteMarks : public mergefort::sim::RunWatcher {
 public:
  MinuteMarks() { marks_.reserve(static_cast<size_t>(kMinutes) + 1); }
  void Minute(const mergefort::sim::Snapshot&, int) override {
    marks_.push_back(HeapAllocations());
  }
  const std::vector<long long>& marks() const { return marks_; }  // [m - 1]: at minute m's end

 private:
  std::vector<long long> marks_;
};

void BM_SimulatorFirstHour(benchmark::State& state) {
  double gameSeconds = 0, wallSeconds = 0, counted = 0, worst = 0;
  long long made = 0;
  for (auto _ : state) {
    mergefort::sim::SimSetup setup;
    setup.dataDir = MERGEFORT_BUILD_DATA_DIR;
    setup.seed = 3;
    setup.clockMs = 1772884800000;  // 2026-03-07T12:00:00Z
    MinuteMarks marks;
    const auto start = std::chrono::steady_clock::now();
    auto end = mergefort::sim::PlayRun(setup, mergefort::sim::ActivePolicy(), kMinutes, marks);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!end.ok()) {
      state.SkipWithError(end.error().c_str());
      return;
    }
    gameSeconds += end.value().gameSeconds;
    const std::vector<long long>& m = marks.marks();
    for (size_t minute = kCountedFromMinute; minute < m.size(); ++minute) {
      const long long inMinute = m[minute] - m[minute - 1];
      made += inMinute;
      counted += 60;
      worst = std::max(worst, static_cast<double>(inMinute) / 60);
    }
  }
  state.counters["x real time"] = gameSeconds / wallSeconds;
  state.counters["allocs/game s"] = static_cast<double>(made) / counted;
  state.counters["worst minute"] = worst;
}
BENCHMARK(BM_SimulatorFirstHour)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
