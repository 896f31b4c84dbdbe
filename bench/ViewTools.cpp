// Amount texts are rebuilt for every gold, price and hit-point label that changes, so their cost
// matters on busy frames.
#include <benchmark/benchmark.h>

#include <vector>

#include "ui/ViewTools.h"

namespace {

const std::vector<double>& Amounts() {
  static const std::vector<double> amounts{0,      999.6,  1050,    1150,   2.35e6,
                                           999999, 7.3e11, 4.25e16, 1.5e21, 123456.789};
  return amounts;
}

void BM_GoldToString(benchmark::State& state) {
  for (auto _ : state) {
    for (double amount : Amounts())
      benchmark::DoNotOptimize(mergefort::ViewTools::GoldToString(amount, "F1"));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Amounts().size()));
}
BENCHMARK(BM_GoldToString);

}  // namespace

BENCHMARK_MAIN();
