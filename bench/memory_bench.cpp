// Peak memory of a headless run of the real game whose network grows to
// 10,000 segments by splits, as cuts make them. Goal: within 64 MiB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "automation/session.h"
#include "platform/engine.h"
#include "playfield/lines.h"

namespace snipnet {
namespace {

double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
}

void BM_PeakMemoryAtTenThousandSegments(benchmark::State& state) {
  for (auto _ : state) {
    AutomationSession session(SessionOptions{});
    session.Command("wait 3.6");
    session.Command("press play");
    Engine& engine = session.engine();
    Random& random = engine.random();
    while (true) {
      Lines* lines = engine.FindWithTag("Graphs")->Get<Lines>();
      const int segments = int(lines->lineRendererIds.size());
      if (segments >= 10'000) break;
      // A swipe's worth of splits, then a frame: the replaced segments go at its end.
      for (int i = 0; i < 20; ++i) lines->ReBuildLine(random.Range(0, segments));
      session.Command("frames 1");
    }
    session.Command("wait 2");
    state.counters["peak_MiB"] = PeakResidentMiB();
    state.counters["segments"] = double(engine.FindWithTag("Graphs")->Get<Lines>()->lineRendererIds.size());
  }
}
BENCHMARK(BM_PeakMemoryAtTenThousandSegments)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace snipnet
