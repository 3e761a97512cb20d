// What recording every game costs, and what checking one costs.
//
// BM_ReplayFile/player:0: a careful bot (careful_bot.h, one that keeps a
//   margin from every node) plays one game of the real game scene for 18,000
//   frames, five minutes, with the recorder attached; the file's size. Goal:
//   at most 8 KB. player:1 is income_bench's quickest player, who swipes twice
//   as often and takes risks: its game ends sooner, and bytes_5min is its rate
//   over five minutes.
// BM_VerifyReplay/game:G: VerifyReplay on a recorded five-minute game: game
//   seconds verified per wall second and the wall time of the call. Goal: at
//   least 300 times real time, a five-minute game within 1 s on one core. Each
//   call also reads the content and builds the scenes: load_s, and
//   BM_VerifyReplayLoadOnly, is the same call on the same game cut to no frames.
//   G 0 is the five-minute game above; 300 and 1,000 are games whose network
//   reaches that many segments.
// BM_LiveFrame/segments:N/recorder:R: the live frame with a finger dragging
//   every frame (the input the recorder takes most of), on one network grown by
//   splits as game_frame_bench grows it, the recorder detached (0) and attached
//   (1) in turn; allocations per frame, and those made while the input is queued,
//   which is when the recorder records.
//
// A careful player's network reaches about 200 segments in five minutes and no
// more: a cut adds a node, and nodes speed up as the network grows, so a dense
// field leaves fewer and fewer clear swipes (1,000 nodes would cover it nearly
// three times over). The bigger games start from a copy of the content whose
// starting network is already that size: 256 nodes (the most a starting
// network holds) joined as 252 splits of the real one join them, each node as
// fast as that split would make it, and random pairs up to 300 or 1,000
// segments; the same bot plays them, and finds few clear swipes. With a quarter
// of the nodes a grown 1,000-segment network has, that game's frames are the
// cheaper: BM_LiveFrame at 1,000 segments is the grown network's frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "backends/headless/headless_driver.h"
#include "backends/headless/headless_store.h"
#include "platform/engine_host.h"
#include "playfield/lines.h"
#include "recorded_games.h"
#include "replay/replay_format.h"
#include "replay/replay_verify.h"

// Every allocation of the program is counted, so that a frame's can be read.
namespace {
std::atomic<long> allocations{0};

void* Counted(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void* CountedAligned(std::size_t n, std::align_val_t a) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t align = std::max(std::size_t(a), sizeof(void*));
  return std::aligned_alloc(align, (std::max<std::size_t>(n, 1) + align - 1) / align * align);
}
// Out of line, so that the compiler does not take a delete for a free of memory it saw come from new.
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t n) {
  if (void* p = Counted(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = Counted(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Counted(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  if (void* p = CountedAligned(n, a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
  if (void* p = CountedAligned(n, a)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

namespace snipnet::bench {
namespace {

using nlohmann::json;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr Player kQuick{0.25, true};  // income_bench's quickest

// A copy of the content whose starting network has `nodes` nodes (at most
// 256) and `segments` segments, removed at exit.
class BigStartContent {
 public:
  BigStartContent(size_t nodes, size_t segments)
      : dir_(std::filesystem::temp_directory_path() /
             ("snipnet-replay-bench-" + std::to_string(getpid()) + "-" + std::to_string(segments))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::copy(SNIPNET_CONTENT_DIR, dir_, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = dir_ / "network.json";
    json network = json::parse(std::ifstream(file));
    json& list = network["nodes"];
    json& pairs = network["segments"];
    const float speed = network["speedGraph"];
    std::mt19937 rng(7);
    // Where the nodes' drift has taken them: anywhere in the box every screen has.
    std::uniform_real_distribution<float> x(-2.25f, 2.25f), y(-5, 5), z(-9, 9);
    while (list.size() < nodes) {
      const size_t node = list.size();
      json& pair = pairs[std::uniform_int_distribution<size_t>(0, pairs.size() - 1)(rng)];
      const int far = pair[1];
      pair[1] = node;
      pairs.push_back({node, far});
      list.push_back({{"position", {x(rng), y(rng), z(rng)}}, {"speed", speed + float(node - 3)}});
    }
    network["speedGraph"] = speed + float(nodes - 4);
    std::set<std::pair<int, int>> joined;
    for (const json& p : pairs) joined.insert(std::minmax(p[0].get<int>(), p[1].get<int>()));
    std::uniform_int_distribution<int> any(0, int(nodes) - 1);
    while (pairs.size() < segments) {
      const int a = any(rng), b = any(rng);
      if (a != b && joined.insert(std::minmax(a, b)).second) pairs.push_back({a, b});
    }
    std::ofstream(file) << network.dump() << '\n';
  }
  ~BigStartContent() { std::filesystem::remove_all(dir_); }
  BigStartContent(const BigStartContent&) = delete;
  BigStartContent& operator=(const BigStartContent&) = delete;
  std::string dir() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};


// Game 0: the real content, played all game long; else a game that reaches that many segments.
const RecordedGame& GameFor(long game) {
  if (game == 0) return CarefulGame(SNIPNET_CONTENT_DIR, SIZE_MAX);
  if (game == 300) {
    static const BigStartContent content(256, 300);
    return CarefulGame(content.dir(), SIZE_MAX);
  }
  if (game == 1'000) {
    static const BigStartContent content(256, 1'000);
    return CarefulGame(content.dir(), SIZE_MAX);
  }
  throw std::invalid_argument("no game " + std::to_string(game));
}

void GameCounters(benchmark::State& state, const RecordedGame& game) {
  state.counters["segments"] = double(game.segments);
  state.counters["game_s"] = double(game.replay.frames) * kFrameSeconds;
  state.counters["score"] = game.score;
  state.counters["swipes"] = game.swipes;
  state.counters["lost"] = game.lost;
  state.counters["seed"] = game.seed;
}

void BM_ReplayFile(benchmark::State& state) {
  const bool quick = state.range(0) != 0;
  const RecordedGame* played = nullptr;
  RecordedGame quickGame;
  for (auto _ : state) {
    if (quick) {
      quickGame = PlayRecorded(SNIPNET_CONTENT_DIR, kQuick, SIZE_MAX, 1);
      played = &quickGame;
    } else {
      played = &GameFor(0);
    }
  }
  const RecordedGame& game = *played;
  Replay start = game.replay;
  start.events.clear();
  const double minutes = double(game.replay.frames) * kFrameSeconds / 60;
  const double header = double(EncodeReplay(start).size());
  GameCounters(state, game);
  state.counters["bytes"] = double(game.bytes.size());
  state.counters["bytes_5min"] = header + (double(game.bytes.size()) - header) / minutes * 5;
  state.counters["header_bytes"] = header;
  state.counters["inputs"] = double(game.replay.events.size());
  state.counters["bytes/input"] = (double(game.bytes.size()) - header) / double(game.replay.events.size());
}
BENCHMARK(BM_ReplayFile)->ArgName("player")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

VerifiedGame Verify(const std::string& bytes, const std::string& contentDir) {
  std::string error;
  std::optional<VerifiedGame> verified = VerifyReplay(bytes, contentDir, error);
  if (!verified) throw std::runtime_error("VerifyReplay: " + error);
  return *verified;
}

// The same game cut to its start: what a call does before the first frame.
std::string LoadOnly(const RecordedGame& game) {
  Replay start = game.replay;
  start.events.clear();
  start.frames = 0;
  return EncodeReplay(start);
}

void BM_VerifyReplay(benchmark::State& state) {
  const RecordedGame& game = GameFor(state.range(0));
  const std::string start = LoadOnly(game);
  double loadSeconds = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto t = std::chrono::steady_clock::now();
    Verify(start, game.contentDir);
    loadSeconds = std::min(loadSeconds, Seconds(t));
  }
  double wall = 0;
  VerifiedGame verified;
  for (auto _ : state) {
    const auto t = std::chrono::steady_clock::now();
    verified = Verify(game.bytes, game.contentDir);
    wall += Seconds(t);
  }
  const double perCall = wall / double(state.iterations());
  const double gameSeconds = double(game.replay.frames) * kFrameSeconds;
  GameCounters(state, game);
  state.counters["wall_s"] = perCall;
  state.counters["load_s"] = loadSeconds;
  state.counters["x_realtime"] = gameSeconds / perCall;
  state.counters["x_realtime_frames"] = gameSeconds / (perCall - loadSeconds);
  // The verifier plays the game the bot played.
  state.counters["same_score"] = verified.outcome.score == game.score;
  state.counters["same_frames"] = verified.frames == game.replay.frames;
}
BENCHMARK(BM_VerifyReplay)
    ->ArgName("game")
    ->Arg(0)
    ->Arg(300)
    ->Arg(1'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_VerifyReplayLoadOnly(benchmark::State& state) {
  const RecordedGame& game = GameFor(state.range(0));
  const std::string start = LoadOnly(game);
  for (auto _ : state) benchmark::DoNotOptimize(Verify(start, game.contentDir));
}
BENCHMARK(BM_VerifyReplayLoadOnly)
    ->ArgName("game")
    ->Arg(0)
    ->Arg(300)
    ->Arg(1'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A game of the real content grown by splits as cuts grow it (as
// game_frame_bench grows one), a finger then held down in the field.
class LiveGame {
 public:
  explicit LiveGame(size_t segments) : game(SNIPNET_CONTENT_DIR, 1) {
    Lines& l = game.lines();
    while (l.lineRendererIds.size() < segments) {
      for (int i = 0; i < 20; ++i) l.ReBuildLine(game.engine.random().Range(0, int(l.lineRendererIds.size())));
      game.driver.Frame(game.engine, kFrameSeconds);
    }
    game.engine.QueuePointer(PointerPhase::Down, Centre());
    for (int i = 0; i < 120; ++i) Drag();  // the new nodes spread over the box
  }

  // A move of the held finger, round a small circle, and a frame.
  void Drag() {
    angle_ += 0.2f;
    const long before = allocations.load(std::memory_order_relaxed);
    game.engine.QueuePointer(PointerPhase::Move, Centre() + Vec2{std::cos(angle_), std::sin(angle_)} * 120.0f);
    inputAllocations += allocations.load(std::memory_order_relaxed) - before;
    game.driver.Frame(game.engine, kFrameSeconds);
  }
  size_t inputs() const { return game.recorder.Current(game.engine)->events.size(); }

  RecordedEngine game;
  long inputAllocations = 0;

 private:
  static Vec2 Centre() { return {kBotWidth / 2.0f, kBotHeight / 2.0f}; }
  float angle_ = 0;
};

LiveGame& LiveAt(size_t segments) {
  static std::map<size_t, std::unique_ptr<LiveGame>> games;
  std::unique_ptr<LiveGame>& game = games[segments];
  if (!game) game = std::make_unique<LiveGame>(segments);
  return *game;
}

// The recorder reserves room for 16,384 inputs at each scene load: every run
// drags for fewer frames than that all told, so what is counted is the steady
// state, not the rare growth of a game longer than that.
constexpr int kDragFrames = 4'000;

void BM_LiveFrame(benchmark::State& state) {
  LiveGame& live = LiveAt(size_t(state.range(0)));
  const bool recording = state.range(1) != 0;
  live.game.engine.SetInputTap(recording ? &live.game.recorder : nullptr);
  const size_t inputsBefore = live.inputs();
  live.inputAllocations = 0;
  const long allocatedBefore = allocations.load();
  for (auto _ : state) live.Drag();
  const long allocated = allocations.load() - allocatedBefore;
  live.game.engine.SetInputTap(&live.game.recorder);
  state.counters["segments"] = double(live.game.segments());
  state.counters["allocs/frame"] = double(allocated) / double(state.iterations());
  state.counters["allocs/input"] = double(live.inputAllocations) / double(state.iterations());
  state.counters["inputs_recorded"] = double(live.inputs() - inputsBefore);
}
// Each pair twice over, so that the network's drift between runs shows apart from the recorder.
BENCHMARK(BM_LiveFrame)
    ->ArgNames({"segments", "recorder"})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({1'000, 0})
    ->Args({1'000, 1})
    ->Args({1'000, 0})
    ->Args({1'000, 1})
    ->Iterations(kDragFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snipnet::bench
