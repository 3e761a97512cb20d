// Peak memory of a headless run of the real game whose network grows to
// 10,000 segments by splits, as cuts make them. Goal: within 64 MiB.
#include <sys/resource.h>

#include "real_game.h"

namespace snipnet::bench {
namespace {

double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
}

void BM_PeakMemoryAtTenThousandSegments(benchmark::State& state) {
  for (auto _ : state) {
    RealGame game;
    game.GrowTo(10'000);
    game.Expect("wait 2");
    state.counters["peak_MiB"] = PeakResidentMiB();
    state.counters["segments"] = double(game.segments());
  }
}
BENCHMARK(BM_PeakMemoryAtTenThousandSegments)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace snipnet::bench
