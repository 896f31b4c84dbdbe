// A balance study on this machine's cores: N runs of M game minutes of the active player, each
// run its own game session on a worker process, exactly as `mergefort sim --runs N --minutes M`
// plays them (without writing the report's files). The goal: 1,000 runs of 60 game minutes in
// under a minute. "runs/s" is the number to quote; "x real time" is game time over wall time for
// the whole machine.
//
//   bench_sim_study --benchmark_filter=runs:1000/minutes:60/jobs:0   the full study, every core
//   bench_sim_study --benchmark_filter=jobs:8      the same on 8 cores of a shared machine
//   bench_sim_study --benchmark_filter=runs:32     a quick look
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

#include "app/sim/Policy.h"
#include "app/sim/study/Study.h"

namespace {

using mergefort::sim::ActivePolicy;
using mergefort::sim::PlayStudy;
using mergefort::sim::StudyPlan;

void BM_Study(benchmark::State& state) {
  StudyPlan plan;
  plan.dataDir = MERGEFORT_BUILD_DATA_DIR;
  plan.policy = ActivePolicy();
  plan.runs = static_cast<int>(state.range(0));
  plan.minutes = static_cast<double>(state.range(1));
  plan.clockMs = 1772884800000;                       // 2026-03-07T12:00:00Z
  const int jobs = static_cast<int>(state.range(2));  // 0: every core
  plan.jobs = jobs > 0 ? jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (auto _ : state) {
    auto records = PlayStudy(plan, nullptr);
    if (!records.ok()) {
      state.SkipWithError(records.error().c_str());
      return;
    }
    benchmark::DoNotOptimize(records.value().data());
  }
  const double runs = static_cast<double>(plan.runs) * static_cast<double>(state.iterations());
  state.counters["runs/s"] = benchmark::Counter(runs, benchmark::Counter::kIsRate);
  state.counters["x real time"] =
      benchmark::Counter(runs * plan.minutes * 60, benchmark::Counter::kIsRate);
  state.counters["jobs"] = plan.jobs;
}

BENCHMARK(BM_Study)
    ->ArgNames({"runs", "minutes", "jobs"})
    ->Args({32, 10, 0})
    ->Args({1000, 60, 0})
    ->Args({1000, 60, 8})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
