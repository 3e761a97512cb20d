// A long game played by a bot through the automation interface, headless: at least 10,000 cuts over many games (a game ends when
// the bot touches a node, by accident or on purpose after kCutsPerGame cuts,
// and "Again" starts the next). Frame time and resident memory are reported against the size of
// the network, so that growth within a game, or from game to game, shows:
// A network of a few hundred segments fills the screen so densely that no
// swipe fits between the nodes any more: a game ends well before that.
//   ms/frame@N    mean time of a frame while the network had N..N+49 segments
//   RSS_MiB@N     resident memory when the network first reached N segments
//   RSS_MiB_first_game, RSS_MiB_last_game  resident memory as the first and the
//                 last game started; peak_RSS_MiB at the end
// The same figures are printed as a table before the benchmark's own line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "automation/session.h"
#include "backends/headless/headless_driver.h"
#include "backends/headless/headless_services.h"
#include "backends/headless/headless_store.h"
#include "game/menu.h"
#include "platform/engine_host.h"
#include "playfield/lines.h"
#include "scenes/scenes.h"

namespace snipnet {
namespace {

constexpr long kCuts = 10'000;
constexpr long kCutsPerGame = 400;
constexpr int kBucket = 50;             // segments per reported band
constexpr float kClearancePixels = 90;  // a node's radius, the probe's half width and some drift
constexpr float kHalfSwipePixels = 60;
constexpr long kMostIdleTries = 60;

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const float len2 = d.x * d.x + d.y * d.y;
  const float t = len2 > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.0f, 1.0f) : 0.0f;
  const Vec2 q = a + d * t;
  return std::hypot(p.x - q.x, p.y - q.y);
}

class Bot {
 public:
  explicit Bot(AutomationSession& session) : session_(session), engine_(session.engine()) {}

  Lines& lines() const { return *engine_.FindWithTag("Graphs")->Get<Lines>(); }
  int score() const { return engine_.FindWithTag("Canvas")->Get<Menu>()->count; }
  bool Shown(const char* name) const {
    const GameObject* o = engine_.FindByName(name);
    return o && o->activeInHierarchy();
  }

  // Runs a command and returns the wall time it took per frame it ran.
  double Timed(const std::string& command, int frames) {
    const auto start = std::chrono::steady_clock::now();
    const auto answer = session_.Command(command);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (answer["ok"] != true) std::fprintf(stderr, "soak: %s: %s\n", command.c_str(), answer.dump().c_str());
    return ms / frames;
  }

  // A short swipe across the middle of a segment, clear of every node; or,
  // with `touch`, straight through a node. False when no swipe fits.
  bool Swipe(bool touch) {
    const Camera& camera = engine_.camera();
    const Lines& l = lines();
    std::vector<Vec2> nodes;
    nodes.reserve(l.gameGraphs.size());
    for (const auto& ref : l.gameGraphs)
      if (const GameObject* n = ref.get()) nodes.push_back(camera.WorldToScreen(n->position()));
    const float w = float(camera.pixelWidth()), h = float(camera.pixelHeight());
    const auto onScreen = [&](Vec2 p) { return p.x >= 1 && p.y >= 1 && p.x < w - 1 && p.y < h - 1; };
    if (touch) {
      for (const Vec2 n : nodes)
        if (onScreen(n - Vec2{kHalfSwipePixels, 0}) && onScreen(n + Vec2{kHalfSwipePixels, 0}))
          return Send(n - Vec2{kHalfSwipePixels, 0}, n + Vec2{kHalfSwipePixels, 0});
      return false;
    }
    const size_t segments = l.lineRendererIds.size();
    float best = 0;
    Vec2 from{}, to{};
    for (int tries = 0; tries < 48; ++tries) {
      const Vec2 pair = l.lineRendererIds[size_t(engine_.random().Range(0, int(segments)))];
      if (size_t(pair.x) >= nodes.size() || size_t(pair.y) >= nodes.size()) continue;
      const Vec2 a = nodes[size_t(pair.x)], b = nodes[size_t(pair.y)];
      const float length = std::hypot(b.x - a.x, b.y - a.y);
      if (length < 3 * kClearancePixels) continue;  // the swipe keeps clear of its own ends
      const Vec2 mid = (a + b) * 0.5f;
      const Vec2 normal{-(b.y - a.y) / length, (b.x - a.x) / length};
      const Vec2 p = mid - normal * kHalfSwipePixels, q = mid + normal * kHalfSwipePixels;
      if (!onScreen(p) || !onScreen(q)) continue;
      float clearance = 1e9f;
      for (const Vec2 n : nodes) clearance = std::min(clearance, DistanceToSegment(n, p, q));
      if (clearance > best) {
        best = clearance;
        from = p;
        to = q;
      }
    }
    return best >= kClearancePixels && Send(from, to);
  }

  double lastFrameMs = 0;

 private:
  bool Send(Vec2 a, Vec2 b) {
    std::ostringstream cmd;
    cmd << "swipe " << int(a.x) << ' ' << int(a.y) << ' ' << int(b.x) << ' ' << int(b.y) << " 1";
    const double swipe = Timed(cmd.str(), 3);
    const double settle = Timed("frames 12", 12);  // the cut is scored 0.1 s after it is made
    lastFrameMs = (swipe * 3 + settle * 12) / 15;
    return true;
  }

  AutomationSession& session_;
  EngineHost& engine_;
};

// The real game scenes over the SQLite store kept in memory (so that disk
// waits do not hide the game's own cost), holding a returning player's values:
// the tutorial is done.
struct SoakGame {
  std::ostringstream storeMessages;
  EngineHost engine{HeadlessServices(":memory:", storeMessages), 1};
  HeadlessDriver driver;
  std::unique_ptr<AutomationSession> session;

  SoakGame() {
    engine.prefs().SetInt("version", 2);
    engine.prefs().SetString("Teach", "false");
    engine.prefs().SetInt("Day", HeadlessAppServices().DayOfYear());
    engine.SetScreenSize(1080, 1920);
    RegisterScenes(engine, SNIPNET_CONTENT_DIR);
    engine.LoadScene(0);
    driver.Frame(engine, 0);
    session = std::make_unique<AutomationSession>(engine, driver);
  }
};

void BM_SoakBotPlaysTenThousandCuts(benchmark::State& state) {
  for (auto _ : state) {
    SoakGame game;
    AutomationSession& session = *game.session;
    Bot bot(session);
    session.Command("wait 2.2");
    session.Command("press play");
    session.Command("frames 1");  // the game starts in a scene of its own, the frame after the press
    std::map<int, std::pair<double, long>> frameMs;  // band -> (sum, frames)
    std::map<int, double> residentAt;
    std::vector<double> residentAtGameStart{ResidentMiB()};
    long cuts = 0, cutsThisGame = 0, idle = 0, idleThisGame = 0;
    int lastScore = 0;
    while (cuts < kCuts) {
      if (bot.Shown("restart2") || bot.Shown("close")) {
        session.Command(bot.Shown("close") ? "press close" : "press restart2");
        if (bot.Shown("restart2")) session.Command("press restart2");
        session.Command("wait 0.3");
        // The automation interface keeps what played and what was drawn until it is asked: ask, as
        // a harness would, so that its logs do not pass for the game's own growth.
        session.Command("sounds");
        session.Command("effects");
        residentAtGameStart.push_back(ResidentMiB());
        cutsThisGame = 0;
        idleThisGame = 0;
        lastScore = bot.score();
        continue;
      }
      // A swipe that starts on the pause button pauses the game, as a player's would.
      if (bot.Shown("continie")) {
        session.Command("press continie");
        session.Command("wait 0.3");
        continue;
      }
      const int segments = int(bot.lines().lineRendererIds.size());
      const int band = segments / kBucket * kBucket;
      if (!residentAt.count(band)) residentAt[band] = ResidentMiB();
      // A game too crowded for any clear swipe is ended as a player would: by touching a node.
      if (!bot.Swipe(cutsThisGame >= kCutsPerGame || idleThisGame > kMostIdleTries)) {
        bot.Timed("frames 6", 6);  // let the nodes drift apart
        ++idleThisGame;
        if (++idle > 100'000) break;
        continue;
      }
      frameMs[band].first += bot.lastFrameMs * 15;
      frameMs[band].second += 15;
      const int now = bot.score();
      if (now > lastScore) {
        cuts += now - lastScore;
        cutsThisGame += now - lastScore;
      }
      lastScore = now;
    }
    std::printf("\nsegments  frames  ms/frame  RSS MiB (on reaching)\n");
    for (const auto& [band, sum] : frameMs)
      std::printf("%4d-%-4d %7ld  %8.4f  %7.2f\n", band, band + kBucket - 1, sum.second,
                  sum.first / double(std::max(sum.second, 1L)), residentAt[band]);
    std::printf("games %zu, cuts %ld; RSS MiB at the start of game 1, %zu/2, %zu: %.2f, %.2f, %.2f\n\n",
                residentAtGameStart.size(), cuts, residentAtGameStart.size(), residentAtGameStart.size(),
                residentAtGameStart.front(), residentAtGameStart[residentAtGameStart.size() / 2],
                residentAtGameStart.back());
    state.counters["cuts"] = double(cuts);
    state.counters["games"] = double(residentAtGameStart.size());
    for (const auto& [band, sum] : frameMs)
      state.counters["ms/frame@" + std::to_string(band)] = sum.first / double(std::max(sum.second, 1L));
    for (const auto& [band, mib] : residentAt) state.counters["RSS_MiB@" + std::to_string(band)] = mib;
    state.counters["RSS_MiB_first_game"] = residentAtGameStart.front();
    state.counters["RSS_MiB_last_game"] = residentAtGameStart.back();
    state.counters["peak_RSS_MiB"] = PeakResidentMiB();
  }
}
BENCHMARK(BM_SoakBotPlaysTenThousandCuts)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace snipnet
