// Start-up to the first frame of the game scene: content loading and clip
// synthesis included, the splash scene's 2 s wait left out. Target: within
// 20 frames of 8.33 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "backends/headless/headless_services.h"
#include "scenes/scenes.h"

namespace snipnet {
namespace {

void BM_StartUpToFirstGameFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto engine = std::make_unique<EngineHost>(MemoryServices());
    engine->SetScreenSize(1080, 1920);
    RegisterScenes(*engine, SNIPNET_CONTENT_DIR);
    engine->LoadScene(0);
    engine->Frame(0);         // the splash scene is built
    engine->LoadScene(1);     // as its routine does once its wait is over
    engine->Frame(1.0 / 60);  // the splash frame that hands over: the game scene is built
    engine->Frame(1.0 / 60);  // the game scene's first frame: every behaviour starts
    benchmark::DoNotOptimize(engine->roots().size());
    state.PauseTiming();  // tearing the scene down is not start-up
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToFirstGameFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace
}  // namespace snipnet
