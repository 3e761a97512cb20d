// The cost of one fixed step for the cut probe (a box body) sweeping through a
// dense network of 10,000 segment capsules spread over the play box.
// Budget: 4% of an 8.33 ms (120 Hz) frame, 0.333 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "backends/headless/headless_services.h"
#include "platform/engine_host.h"

namespace snipnet {
namespace {

constexpr int kSegments = 10000;
// The play box: the camera's view (half-height 5, portrait 9:16) and some depth.
constexpr Vec3 kHalfBox{2.8f, 5.0f, 1.5f};

Vec3 PointInBox(Random& random) {
  return {random.Range(-kHalfBox.x, kHalfBox.x), random.Range(-kHalfBox.y, kHalfBox.y),
          random.Range(-kHalfBox.z, kHalfBox.z)};
}

// Segments as the game builds them: a rod from a to b aimed with the
// aim-then-add-90 rule, scaled (thickness, half length, thickness), carrying a
// capsule of height 2 whose radius follows the thickness.
void AddSegment(Engine& engine, GameObject& lines, const MaterialPtr& material, Vec3 a, Vec3 b) {
  auto rod = engine.NewObject("Segment");
  rod->setTag("Segment");
  rod->setLocalPosition((a + b) * 0.5f);
  rod->LookAt(b);
  rod->setLocalEulerAngles(rod->localEulerAngles() + Vec3{90, 0, 0});
  rod->setLocalScale({0.06f, Distance(a, b) * 0.5f, 0.06f});
  rod->Add<MeshRenderer>(MeshKind::Rod, material);
  auto& capsule = rod->Add<TriggerVolume>(VolumeShape::Capsule);
  capsule.radius = 0.5f;
  capsule.height = 2;
  lines.AddChild(std::move(rod));
}

// Argument 0: the probe holds still, so its contacts last. Argument 1: it
// jumps to a new place every step, so every contact is new and delivered.
void BM_FixedStepProbeThroughDenseNetwork(benchmark::State& state) {
  const bool sweeping = state.range(0) != 0;
  EngineHost engine(MemoryServices(), 9);
  auto material = std::make_shared<Material>("segment");
  GameObject& lines = engine.AddRoot(engine.NewObject("Lines"));
  for (int i = 0; i < kSegments; ++i) {
    const Vec3 a = PointInBox(engine.random());
    const Vec3 b = a + Vec3{engine.random().Range(-0.6f, 0.6f), engine.random().Range(-0.6f, 0.6f),
                            engine.random().Range(-0.6f, 0.6f)};
    AddSegment(engine, lines, material, a, b);
  }
  // The probe: a thin box along a swipe, as deep as the play box.
  GameObject& probe = engine.AddRoot(engine.NewObject("CutProbe"));
  probe.setLocalEulerAngles({0, 0, 30});
  auto& box = probe.Add<TriggerVolume>(VolumeShape::Box);
  box.size = {1.5f, 0.1f, 2 * kHalfBox.z};
  box.setBody(true);

  std::vector<Vec3> places;
  for (int i = 0; i < 64; ++i) places.push_back({-2 + 4 * (i % 8) / 7.0f, -4 + 8 * (i / 8) / 7.0f, 0});
  engine.Frame(Time::kFixedStep);
  size_t next = 0;
  for (auto _ : state) {
    if (sweeping) probe.setPosition(places[next++ % places.size()]);
    engine.Frame(Time::kFixedStep);  // exactly one fixed step
  }
  state.counters["segments"] = kSegments;
}
BENCHMARK(BM_FixedStepProbeThroughDenseNetwork)
    ->ArgName("sweeping")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace
}  // namespace snipnet
