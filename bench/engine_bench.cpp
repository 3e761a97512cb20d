// The cost of the engine's own frame work for a full scene: 10,000 drawn objects
// and no behaviours. Budget: 2% of an 8.33 ms (120 Hz) frame, 0.167 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/headless_services.h"

namespace snipnet {
namespace {

constexpr int kObjects = 10000;

// The scene as the game shows it: nodes and rods under one network root.
GameObject& BuildNetwork(Engine& engine) {
  auto material = std::make_shared<Material>("node", Color{0.9f, 0.9f, 1});
  GameObject& network = engine.AddRoot(engine.NewObject("Network"));
  for (int i = 0; i < kObjects; ++i) {
    auto node = engine.NewObject("Node");
    node->setLocalPosition({engine.random().Range(-2.8f, 2.8f), engine.random().Range(-5.0f, 5.0f),
                            engine.random().Range(-1.5f, 1.5f)});
    node->setLocalEulerAngles({engine.random().Range(0.0f, 360.0f), 0, engine.random().Range(0.0f, 360.0f)});
    node->setLocalScale({0.12f, 0.12f, 0.12f});
    node->Add<MeshRenderer>(i % 2 ? MeshKind::Sphere : MeshKind::Rod, material);
    network.AddChild(std::move(node));
  }
  return network;
}

double Smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void BM_FrameOfTenThousandMeshes(benchmark::State& state) {
  Engine engine(MemoryServices(), 5);
  BuildNetwork(engine);
  engine.Frame(1 / 60.0);  // scene start outside the measurement
  for (auto _ : state) engine.Frame(1 / 60.0);
  state.counters["objects"] = kObjects;
}
BENCHMARK(BM_FrameOfTenThousandMeshes)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Smallest);

// Not part of Frame: the world placement the desktop renderer reads for every
// mesh each frame, so that its share of the frame is known too.
void BM_WorldPlacementOfEveryMesh(benchmark::State& state) {
  Engine engine(MemoryServices(), 5);
  GameObject& network = BuildNetwork(engine);
  network.setPosition({0, 0.5f, 0});
  network.setLocalEulerAngles({0, 10, 0});
  engine.Frame(1 / 60.0);
  for (auto _ : state) {
    for (const MeshRenderer* r : engine.meshRenderers()) {
      const GameObject& o = r->gameObject();
      benchmark::DoNotOptimize(o.position());
      benchmark::DoNotOptimize(o.rotation());
      benchmark::DoNotOptimize(o.lossyScale());
    }
  }
  state.counters["objects"] = kObjects;
}
BENCHMARK(BM_WorldPlacementOfEveryMesh)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Smallest);

}  // namespace
}  // namespace snipnet
