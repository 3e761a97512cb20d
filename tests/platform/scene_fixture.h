#pragma once
// Building blocks for engine tests: an engine on in-memory services, objects
// in one call, and a behaviour that writes every engine call it gets to a log.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine_host.h"

namespace snipnet::testing {

using CallLog = std::vector<std::string>;

std::unique_ptr<EngineHost> MakeEngine(uint32_t seed = 1);

// A new root object, or a new child of `parent`.
GameObject& MakeObject(Engine& engine, const std::string& name, GameObject* parent = nullptr);

// Vectors equal within `tolerance` in every component.
::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f);

// Runs `frames` frames of `seconds` each.
void RunFrames(EngineHost& engine, int frames, double seconds);

// Logs "<name>.Start", "<name>.Update", "<name>.Enter(<other>)", "<name>.Focus(0|1)"
// (and "<name>.Destroyed" when asked), then runs the matching hook if one is set.
class Recorder : public Behaviour {
 public:
  Recorder(CallLog& log, std::string name, int order = 0)
      : log_(log), name_(std::move(name)), order_(order) {}
  ~Recorder() override;

  std::function<void()> onStart, onUpdate;
  std::function<void(GameObject&)> onEnter;
  bool logsDestruction = false;
  int updates = 0;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(GameObject& other) override;
  void OnFocus(bool gained) override;
  int startOrder() const override { return order_; }

 private:
  CallLog& log_;
  std::string name_;
  int order_;
};

// A recorder on a new object of the same name.
Recorder& MakeRecorder(Engine& engine, CallLog& log, const std::string& name,
                       GameObject* parent = nullptr, int order = 0);

}  // namespace snipnet::testing
