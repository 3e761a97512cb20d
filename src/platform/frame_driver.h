#pragma once
// What runs the engine's frames for a session: the headless backend (virtual
// clock, nothing drawn) or a real window, which draws every frame and can keep
// the last one as a screenshot.
#include <string>

namespace snipnet {

class EngineHost;

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  virtual void Frame(EngineHost& engine, double realDelta) = 0;  // one frame, drawn if windowed
  // False with why not in `error`, which the answer gives after "screenshot: ".
  virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};

}  // namespace snipnet
