#include <algorithm>
#include <chrono>
#include <string>

#include "app_modes.h"
#include "backends/desktop/desktop_window.h"
#include "content_folder.h"
#include "desktop_services.h"
#include "platform/engine_host.h"
#include "scenes/scenes.h"

namespace snipnet {

int RunPlay(const Options& options) {
  const std::string content = ContentFolder(options);  // before a window opens for nothing
  DesktopWindowOptions windowOptions{"Snipnet", options.width, options.height, true};
  // Without --screen the window takes most of the display, in the default shape.
  windowOptions.fitDisplay = !options.screenGiven;
  DesktopWindow window(windowOptions);
  EngineHost engine(DesktopServices(options), SeedFor(options));
  RegisterScenes(engine, content);
  engine.LoadScene(0);
  window.PumpEvents(engine);
  engine.Frame(0);
  auto last = std::chrono::steady_clock::now();
  while (!engine.quitRequested()) {
    window.PumpEvents(engine);
    const auto now = std::chrono::steady_clock::now();
    // A long stall (a dragged window, a debugger) counts as a short frame.
    const double dt = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
    last = now;
    // Game time follows the wall clock whatever the pacing: the fixed
    // physics steps are counted out of it inside the engine.
    engine.Frame(dt);
    window.PresentFrame(engine);
  }
  return 0;
}

}  // namespace snipnet
