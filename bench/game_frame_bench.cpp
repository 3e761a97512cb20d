// The real game's frame, headless, with its network grown by cuts to a given
// number of segments. Goals at 10,000 segments: a frame within 0.8 ms, and a
// frame holding a 50-segment cut within 3 ms.
#include "real_game.h"

namespace snipnet::bench {
namespace {

void BM_GameFrame(benchmark::State& state) {
  RealGame game;
  game.GrowTo(size_t(state.range(0)));
  for (auto _ : state) game.Frames(1);
  state.counters["segments"] = double(game.segments());
}
BENCHMARK(BM_GameFrame)->Arg(1'000)->Arg(10'000)->Arg(30'000)->Unit(benchmark::kMillisecond);

// The splits of one collection window and the frame that lets the replaced
// segments go. Few enough that the network stays close to its size.
void BM_GameFrameWithCut(benchmark::State& state) {
  RealGame game;
  game.GrowTo(size_t(state.range(0)));
  for (auto _ : state) {
    game.Cut(50);
    game.Frames(1);
  }
  state.counters["segments at end"] = double(game.segments());
}
BENCHMARK(BM_GameFrameWithCut)->Arg(10'000)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace snipnet::bench
