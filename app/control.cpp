#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "app_modes.h"
#include "automation/command_stream.h"
#include "automation/session.h"
#include "backends/desktop/desktop_window.h"
#include "backends/headless/headless_store.h"
#include "content_folder.h"
#include "desktop_services.h"
#include "platform/engine_host.h"
#include "scenes/scenes.h"

namespace snipnet {
namespace {

// Frames on a fixed 1/60 s step, each drawn into the window so screenshots
// show it, and paced to the wall clock so that what plays is heard in time.
class WindowDriver : public FrameDriver {
 public:
  explicit WindowDriver(DesktopWindow& window) : window_(window) {}
  void Frame(EngineHost& engine, double realDelta) override {
    window_.PumpEvents(engine);
    engine.Frame(realDelta);
    window_.Draw(engine);
    using Clock = std::chrono::steady_clock;
    due_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(realDelta));
    const auto now = Clock::now();
    if (due_ > now) std::this_thread::sleep_until(due_);
    // A slow frame is made up by the next ones; a long stall (a scene being
    // built) is not, so the game does not race afterwards.
    else if (now - due_ > std::chrono::milliseconds(300)) due_ = now;
  }
  bool Screenshot(const std::string& path, std::string& error) override {
    return window_.SaveScreenshot(path, error);
  }

 private:
  DesktopWindow& window_;
  std::chrono::steady_clock::time_point due_ = std::chrono::steady_clock::now();
};

int Answer(AutomationSession& session) {
  AnswerCommands(session, std::cin, std::cout);
  return 0;
}

}  // namespace

int RunControl(const Options& options) {
  const std::string content = ContentFolder(options);
  if (options.headless) {
    SessionOptions s;
    s.prefsPath = StorePath(options);
    s.width = options.width;
    s.height = options.height;
    s.seed = SeedFor(options);
    s.contentDir = content;
    AutomationSession session(s);
    return Answer(session);
  }
  DesktopWindow window({"Snipnet", options.width, options.height, true});
  EngineHost engine(DesktopServices(options), SeedFor(options));
  engine.SetScreenSize(window.screenWidth(), window.screenHeight());
  RegisterScenes(engine, content);
  WindowDriver driver(window);
  engine.LoadScene(0);
  driver.Frame(engine, 0);
  AutomationSession session(engine, driver);
  return Answer(session);
}

}  // namespace snipnet
