// The network at 10,000 segments, on its own with the theme data that sizes its
// box: one frame of node motion and segment laying (with no allocation), the
// draw list filled from it at 1,000 and 10,000 (with none either), and one
// split at 1,000, 10,000 and 30,000. The whole game's frame is measured by game_frame_bench.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "backends/headless/headless_services.h"
#include "platform/engine_host.h"
#include "playfield/graph.h"
#include "playfield/lines.h"
#include "scenes/building/playfield_templates.h"
#include "themes/data.h"

namespace {
// Heap allocations made by this program, to show the frame update makes none.
std::atomic<long> allocationCount{0};
}  // namespace

void* operator new(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The replaced new takes its memory from malloc, so free is the matching release;
// g++ cannot see that through the replacement and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace snipnet {
namespace {
constexpr double kFrameSeconds = 1.0 / 120.0;
constexpr size_t kSegments = 10'000;

const char* kNetwork = R"({
  "speedGraph": 75,
  "nodes": [{"position": [-1, 1, 0]}, {"position": [1, 1, 1]},
            {"position": [1, -1, -1]}, {"position": [-1, -1, 2]}],
  "segments": [[0, 1], [1, 2], [2, 3], [3, 0], [0, 2]]
})";

// A headless engine holding one network grown by splits to `segments`. The
// canvas carries the theme data, whose box the nodes drift in, as in the game.
struct GrownNetwork {
  std::unique_ptr<EngineHost> engine = std::make_unique<EngineHost>(MemoryServices());
  Lines* lines = nullptr;

  explicit GrownNetwork(size_t segments) {
    engine->SetScreenSize(1080, 1920);
    auto canvas = engine->NewObject("canvas");
    canvas->setTag("Canvas");
    canvas->Add<Data>();
    engine->AddRoot(std::move(canvas));
    const NetworkContent content = ParseNetworkContent(kNetwork, "bench network");
    const auto material = std::make_shared<Material>("m");
    const Template network = MakeNetworkTemplate(content, {material, material, material});
    GameObject& root = engine->Instantiate(network);
    lines = root.Get<Lines>();
    engine->Frame(kFrameSeconds);  // starts the network and its nodes
    Random& random = engine->random();
    while (lines->lineRendererIds.size() < segments) {
      lines->ReBuildLine(random.Range(0, int(lines->lineRendererIds.size())));
      // A swipe's worth of splits, then a frame: the replaced segments go at its end.
      if (lines->lineRendererIds.size() % 20 == 0) engine->Frame(kFrameSeconds);
    }
    // Start the new nodes and spread them over the box.
    for (int i = 0; i < 240; ++i) engine->Frame(kFrameSeconds);
  }
};

void BM_NetworkFrame(benchmark::State& state) {
  GrownNetwork net(kSegments);
  long allocations = 0;
  for (auto _ : state) {
    const long before = allocationCount.load();
    net.engine->Frame(kFrameSeconds);
    allocations += allocationCount.load() - before;
  }
  state.counters["segments"] = double(net.lines->lineRendererIds.size());
  state.counters["allocations/frame"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NetworkFrame)->Unit(benchmark::kMillisecond);

void BM_LaySegments(benchmark::State& state) {
  GrownNetwork net(kSegments);
  long allocations = 0;
  for (auto _ : state) {
    const long before = allocationCount.load();
    net.lines->Update();
    allocations += allocationCount.load() - before;
  }
  state.counters["allocations/frame"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LaySegments)->Unit(benchmark::kMillisecond);

// The game's own share of a frame: every node's motion, then the segment laying.
void BM_MoveNodesAndLaySegments(benchmark::State& state) {
  GrownNetwork net(kSegments);
  std::vector<Graph*> nodes;
  for (const auto& node : net.lines->gameGraphs) nodes.push_back(node->Get<Graph>());
  long allocations = 0;
  for (auto _ : state) {
    const long before = allocationCount.load();
    for (Graph* g : nodes) g->Update();
    net.lines->Update();
    allocations += allocationCount.load() - before;
  }
  state.counters["nodes"] = double(nodes.size());
  state.counters["allocations/frame"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MoveNodesAndLaySegments)->Unit(benchmark::kMillisecond);

// The frame as the renderer is handed it: every node and segment copied into
// a draw list, each node's world matrix composed once.
void BM_FillDrawList(benchmark::State& state) {
  GrownNetwork net(size_t(state.range(0)));
  DrawList list;
  net.engine->FillDrawList(list);
  long allocations = 0;
  for (auto _ : state) {
    const long before = allocationCount.load();
    net.engine->FillDrawList(list);
    allocations += allocationCount.load() - before;
  }
  state.counters["meshes"] = double(list.meshes.size());
  state.counters["lines"] = double(list.lines.size());
  state.counters["allocations/frame"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FillDrawList)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void BM_ReBuildLine(benchmark::State& state) {
  GrownNetwork net(size_t(state.range(0)));
  Random& random = net.engine->random();
  long splits = 0;
  for (auto _ : state) {
    net.lines->ReBuildLine(random.Range(0, int(net.lines->lineRendererIds.size())));
    if (++splits % 50 == 0) {
      state.PauseTiming();
      net.engine->Frame(kFrameSeconds);
      state.ResumeTiming();
    }
  }
  state.counters["segments at end"] = double(net.lines->lineRendererIds.size());
}
// Few enough splits that the network stays close to its size; the cost of
// one should not depend on that size.
BENCHMARK(BM_ReBuildLine)->Arg(1'000)->Arg(10'000)->Arg(30'000)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snipnet
