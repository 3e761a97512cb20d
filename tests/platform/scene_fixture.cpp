/*
 * Builds engines, objects and recorders for the tests and steps engines through frames of equal
 * length. A recorder appends to a log that its caller owns, then runs the hook set for that call,
 * so entries written by a hook follow the recorder's own.
 */
#include "platform/scene_fixture.h"

#include <cmath>

#include "backends/headless/headless_services.h"

namespace snipnet::testing {

std::unique_ptr<EngineHost> MakeEngine(uint32_t seed) {
  return std::make_unique<EngineHost>(MemoryServices(), seed);
}

GameObject& MakeObject(Engine& engine, const std::string& name, GameObject* parent) {
  auto object = engine.NewObject(name);
  // Ownership moves into the scene; the caller keeps a reference that ends with the object.
  return parent ? parent->AddChild(std::move(object)) : engine.AddRoot(std::move(object));
}

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance) {
  // A NaN component fails its comparison, so it is reported as a difference.
  const Vec3 d = actual - expected;
  if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") differs from (" << expected.x << ", " << expected.y << ", "
                                       << expected.z << ") by more than " << tolerance;
}

void RunFrames(EngineHost& engine, int frames, double seconds) {
  for (int i = 0; i < frames; ++i) engine.Frame(seconds);
}

Recorder::~Recorder() {
  // The log is held by reference: with logsDestruction set it must outlive the recorder, so
  // declare it before the engine.
  if (logsDestruction) log_.push_back(name_ + ".Destroyed");
}

void Recorder::Start() {
  log_.push_back(name_ + ".Start");
  if (onStart) onStart();
}

void Recorder::Update() {
  // Counted before the hook runs, so onUpdate sees a number that includes the current call.
  ++updates;
  log_.push_back(name_ + ".Update");
  if (onUpdate) onUpdate();
}

void Recorder::OnTriggerEnter(GameObject& other) {
  log_.push_back(name_ + ".Enter(" + other.name() + ")");
  if (onEnter) onEnter(other);
}

void Recorder::OnFocus(bool gained) { log_.push_back(name_ + ".Focus(" + (gained ? "1" : "0") + ")"); }

Recorder& MakeRecorder(Engine& engine, CallLog& log, const std::string& name, GameObject* parent,
                       int order) {
  return MakeObject(engine, name, parent).Add<Recorder>(log, name, order);
}

}  // namespace snipnet::testing
