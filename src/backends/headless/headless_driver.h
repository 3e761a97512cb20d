#pragma once
#include "platform/engine_host.h"
#include "platform/frame_driver.h"

namespace snipnet {

// Frames on the virtual clock; nothing is drawn, so there are no screenshots.
class HeadlessDriver : public FrameDriver {
 public:
  void Frame(EngineHost& engine, double realDelta) override { engine.Frame(realDelta); }
  bool Screenshot(const std::string&, std::string& error) override {
    error = "needs a window: run without --headless";
    return false;
  }
};

}  // namespace snipnet
