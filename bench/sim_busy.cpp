// The simulator in a busy stretch: the late-game save of LateGameSave.h (a full runway of strong
// cannons on a stage of many blocks) played by the autoplayer exactly as `mergefort sim` plays
// (the same Simulate, the same looks once a game second). One iteration is one fresh run of two
// game minutes from that save, timed by the simulator's own clock, which leaves out the boot.
//
// Goals: 10,000x real time ("x real time"; the iteration time is the wall time of two game
// minutes, so 12 ms reads as 10,000x), and fewer than 50 heap allocations a game second
// ("allocs/game s", counted over the second game minute, between the progress lines the
// simulator writes at each minute, so that the boot is left out).
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "LateGameSave.h"
#include "app/sim/Simulation.h"

namespace {

constexpr double kMinutes = 2;

// Takes the simulator's progress lines and notes the allocation count at the end of each, which
// is the end of a game minute.
class MinuteMarks : public std::streambuf {
 public:
  MinuteMarks() { marks_.reserve(8); }
  const std::vector<long long>& marks() const { return marks_; }

 protected:
  int_type overflow(int_type c) override {
    if (c == '\n')
      marks_.push_back(HeapAllocations());
    return c;
  }

 private:
  std::vector<long long> marks_;
};

void BM_SimulatorBusyStretch(benchmark::State& state) {
  LateGameSave save;
  if (!save.ok()) {
    state.SkipWithError("no scratch folder");
    return;
  }
  double gameSeconds = 0, wallSeconds = 0;
  long long minuteAllocations = 0;
  for (auto _ : state) {
    mergefort::sim::SimSetup setup;
    setup.dataDir = MERGEFORT_BUILD_DATA_DIR;
    setup.saveDir = save.FreshCopy();
    setup.seed = 3;
    setup.clockMs = LateGameSave::kClockMs;
    MinuteMarks marks;
    std::ostream progress(&marks);
    auto result = mergefort::sim::Simulate(setup, kMinutes, progress);
    if (!result.ok()) {
      state.SkipWithError(result.error().c_str());
      return;
    }
    state.SetIterationTime(result.value().wallSeconds);
    gameSeconds += result.value().gameSeconds;
    if (marks.marks().size() >= 2)
      minuteAllocations += marks.marks()[1] - marks.marks()[0];
    wallSeconds += result.value().wallSeconds;
    state.counters["kills"] = static_cast<double>(result.value().samples.back().kills);
    state.counters["stage"] = result.value().samples.back().stage;
  }
  state.counters["x real time"] = gameSeconds / wallSeconds;
  state.counters["allocs/game s"] =
      static_cast<double>(minuteAllocations) / 60 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SimulatorBusyStretch)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
