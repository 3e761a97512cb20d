// The cost of the engine's own frame work for a full scene: 10,000 drawn objects
// and no behaviours (budget: 2% of an 8.33 ms (120 Hz) frame, 0.167 ms); the
// world pass the renderer reads; and the engine's part of a destroy, which
// must not grow with the scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "backends/headless/headless_services.h"
#include "platform/engine_host.h"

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

// The network moved and turned off the origin, so that every world placement
// composes a parent's, and its first frame run.
void BuildMovedNetwork(EngineHost& engine) {
  GameObject& network = BuildNetwork(engine);
  network.setPosition({0, 0.5f, 0});
  network.setLocalEulerAngles({0, 10, 0});
  engine.Frame(1 / 60.0);
}

double Smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void BM_FrameOfTenThousandMeshes(benchmark::State& state) {
  EngineHost engine(MemoryServices(), 5);
  BuildNetwork(engine);
  engine.Frame(1 / 60.0);  // scene start outside the measurement
  for (auto _ : state) engine.Frame(1 / 60.0);
  state.counters["objects"] = kObjects;
}
BENCHMARK(BM_FrameOfTenThousandMeshes)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Smallest);

// Not part of Frame: the world placement the desktop renderer reads for every
// mesh each frame, so that its share of the frame is known too.
void BM_WorldPlacementOfEveryMesh(benchmark::State& state) {
  EngineHost engine(MemoryServices(), 5);
  BuildMovedNetwork(engine);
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

// The same placements from the engine's one pass over its placement store.
void BM_WorldPass(benchmark::State& state) {
  EngineHost engine(MemoryServices(), 5);
  BuildMovedNetwork(engine);
  for (auto _ : state) benchmark::DoNotOptimize(&engine.WorldPlacements());
  state.counters["objects"] = double(engine.placements().liveCount());
}
BENCHMARK(BM_WorldPass)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Smallest);

// A segment as the network has it: a behaviour with no per-frame work, a
// trigger volume, and a drawn model on a child.
class Silent : public Behaviour {
 public:
  bool wantsUpdate() const override { return false; }
};

std::unique_ptr<GameObject> Segment(Engine& engine, const MaterialPtr& material) {
  auto segment = engine.NewObject("segment");
  segment->Add<Silent>();
  segment->Add<TriggerVolume>(VolumeShape::Capsule);
  auto model = engine.NewObject("model");
  model->Add<MeshRenderer>(MeshKind::Rod, material);
  segment->AddChild(std::move(model));
  return segment;
}

// One segment replaced per frame (destroyed, and a new one added), in a
// network of N segments, with game time stopped so the frame has no other work.
void BM_ReplaceOneSegment(benchmark::State& state) {
  EngineHost engine(MemoryServices(), 5);
  const auto material = std::make_shared<Material>("line");
  GameObject& network = engine.AddRoot(engine.NewObject("Network"));
  // Kept here, as the network keeps its own arrays: reading the root's children
  // by index would close up the places the destroys leave, a walk over all.
  std::vector<GameObject*> segments;
  for (int64_t i = 0; i < state.range(0); ++i) segments.push_back(&network.AddChild(Segment(engine, material)));
  engine.time().setTimeScale(0);
  engine.Frame(1 / 60.0);
  for (auto _ : state) {
    GameObject*& replaced = segments[size_t(engine.random().Range(0, int(segments.size())))];
    engine.Destroy(*replaced);
    replaced = &network.AddChild(Segment(engine, material));
    engine.Frame(1 / 60.0);
  }
  state.counters["segments"] = double(segments.size());
}
BENCHMARK(BM_ReplaceOneSegment)->Arg(1'000)->Arg(10'000)->Arg(30'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snipnet
