// The real game in a real window, its network grown by splits as cuts grow it
// (as bench/real_game.h grows it), drawn by the paced loop of app/play.cpp:
// frames per second and CPU cores (every thread, the GL driver's too) on the
// menu, at the start of a game and at each segment count asked for.
//   snipnet_measure_window [--seconds S] [--shots DIR] [SEGMENTS...]   default: 100 300 1000 10000
// With --shots, the last frame of each stage is kept as DIR/STAGE-SEGMENTS.png.
// One line per stage: "stage segments nodes fps cores". Built beside the
// benchmarks, never installed; scripts/measure-fps runs it for two trees.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/session.h"
#include "platform/engine_host.h"
#include "playfield/lines.h"
#include "targets/desktop/desktop_engine_services.h"
#include "targets/desktop/window_game.h"

namespace snipnet {
namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

EngineServices Services() {
  DesktopServicesChoice choice;  // in memory
  choice.prepare = [](PrefStore& prefs) {
    prefs.SetInt("version", 2);
    prefs.SetString("Teach", "false");  // the tutorial has been played
    prefs.SetString("FirstGame", "false");
  };
  return DesktopEngineServices(choice, std::cerr);
}

Lines* Network(Engine& engine) {
  GameObject* root = engine.FindWithTag("Graphs");
  return root ? root->Get<Lines>() : nullptr;
}

// The paced loop of play.cpp for `seconds`; prints one line.
void Measure(const char* stage, EngineHost& engine, DesktopWindow& window, double seconds, const std::string& shots) {
  Lines* lines = Network(engine);
  const size_t segments = lines ? lines->lineRendererIds.size() : 0;
  const size_t nodes = lines ? lines->gameGraphs.size() : 0;
  auto last = Clock::now();
  const auto start = last;
  const double cpuStart = CpuSeconds();
  long frames = 0;
  while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
    window.PumpEvents(engine);
    const auto now = Clock::now();
    engine.Frame(std::min(std::chrono::duration<double>(now - last).count(), 0.1));
    last = now;
    window.PresentFrame(engine);
    ++frames;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%-8s %8zu %8zu %8.1f %6.2f\n", stage, segments, nodes, double(frames) / wall,
              (CpuSeconds() - cpuStart) / wall);
  std::fflush(stdout);
  std::string error;
  if (!shots.empty() &&
      !window.SaveScreenshot(shots + "/" + stage + "-" + std::to_string(segments) + ".png", error))
    throw std::runtime_error(error);
}

void Expect(AutomationSession& session, const std::string& command) {
  const auto answer = session.Command(command);
  if (answer["ok"] != true) throw std::runtime_error(command + ": " + answer.dump());
}

int Run(int argc, char** argv) {
  double seconds = 5;
  std::string shots;
  bool menu = false, start = false;
  std::vector<size_t> targets;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (a == "--shots" && i + 1 < argc) shots = argv[++i];
    else if (a == "menu") menu = true;
    else if (a == "start") start = true;
    else if (const size_t n = std::strtoul(a.c_str(), nullptr, 10); n > 0) targets.push_back(n);
    else throw std::runtime_error("unknown argument " + a);
  }
  if (!menu && !start && targets.empty()) {
    menu = start = true;
    targets = {100, 300, 1000, 10000};
  }

  // Frames of 1/60 s for the commands that start a game, drawn as they go.
  ScriptedWindowGame game({"Snipnet", 540, 960, true}, Services(), 1, SNIPNET_CONTENT_DIR,
                          WindowFrameDriver::Pace::AsDrawn);
  DesktopWindow& window = game.window();
  EngineHost& engine = game.engine();
  AutomationSession session(engine, game.driver());
  std::printf("%-8s %8s %8s %8s %6s\n", "stage", "segments", "nodes", "fps", "cores");
  Expect(session, "wait 3.6");
  if (menu) Measure("menu", engine, window, seconds, shots);
  Expect(session, "press play");
  Expect(session, "wait 0.5");
  if (start) Measure("start", engine, window, seconds, shots);
  for (size_t wanted : targets) {
    Lines* lines = Network(engine);
    if (!lines) throw std::runtime_error("no network in the game scene");
    // A swipe's worth of splits, then a frame: replaced segments go at the
    // end of each frame. Undrawn, then the new nodes spread over the box.
    while (lines->lineRendererIds.size() < wanted) {
      for (int i = 0; i < 20; ++i)
        lines->ReBuildLine(engine.random().Range(0, int(lines->lineRendererIds.size())));
      engine.Frame(1.0 / 60);
    }
    for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);
    Measure("grown", engine, window, seconds, shots);
  }
  return 0;
}

}  // namespace
}  // namespace snipnet

int main(int argc, char** argv) {
  try {
    return snipnet::Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "snipnet_measure_window: %s\n", e.what());
    return 1;
  }
}
