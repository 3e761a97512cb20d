/*
 * Works out a game's result by playing it again. The bytes are decoded against the content's
 * fingerprint, a new engine gets the referee's scenes, and a ReplayPlayer steps it until the
 * recorded frames run out. Then the score is read from the live Menu and the network is hashed
 * from the live Lines, so the outcome written in the replay plays no part. Verify is const and
 * shares the referee's scenes between calls, while its engine, player and driver are its own.
 */
#include "replay/replay_verify.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "backends/headless/headless_driver.h"
#include "backends/headless/headless_services.h"
#include "game/game_starts.h"
#include "game/menu.h"
#include "platform/engine_host.h"
#include "playfield/lines.h"
#include "playfield/tags.h"
#include "replay/replay_format.h"
#include "replay/replay_player.h"
#include "scenes/content/content_fingerprint.h"
#include "scenes/scenes.h"

namespace snipnet {
namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;

// The calling thread's CPU time.
struct ThreadClock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<ThreadClock>;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(duration(int64_t(t.tv_sec) * 1000000000 + t.tv_nsec));
  }
};

// FNV-1a 64 over every node's position (its float bits) and every segment's pair.
std::string NetworkHash(const Engine& engine) {
  uint64_t h = 1469598103934665603ull;
  // Bytes go in lowest first by shifting, so 0x01020304 is hashed as 04, 03, 02, 01 whatever the
  // machine's byte order.
  auto mix = [&h](uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  auto bits = [](float f) {
    uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
  };
  if (const GameObject* root = engine.FindWithTag(kNetworkTag))
    if (const Lines* lines = root->Get<Lines>()) {
      // The count goes in before the entries, which keeps the end of the nodes apart from the
      // start of the pairs.
      mix(uint32_t(lines->gameGraphs.size()));
      for (const auto& node : lines->gameGraphs) {
        const GameObject* n = node.get();
        const Vec3 p = n ? n->position() : Vec3{};
        mix(bits(p.x));
        mix(bits(p.y));
        mix(bits(p.z));
      }
      mix(uint32_t(lines->lineRendererIds.size()));
      for (const Vec2 pair : lines->lineRendererIds) {
        // Through int first: a negative float turned straight into an unsigned is undefined, while
        // int -1 becomes 4294967295.
        mix(uint32_t(int(pair.x)));
        mix(uint32_t(int(pair.y)));
      }
    }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// The values fill GameOutcome by position, so their order must follow its fields. Without a canvas
// or its Menu the outcome is the default one.
GameOutcome OutcomeOf(const Engine& engine) {
  const GameObject* canvas = engine.FindWithTag(kCanvasTag);
  const Menu* m = canvas ? canvas->Get<Menu>() : nullptr;
  if (!m) return {};
  return {m->count, m->coinsCollected, m->scoringCuts};
}
}  // namespace

std::unique_ptr<EngineHost> ReplayEngine(const std::string& contentDir) {
  auto engine = std::make_unique<EngineHost>(MemoryServices());
  engine->RecordSounds(true);
  engine->effects().Record(true);
  RegisterScenes(*engine, contentDir);
  return engine;
}

ReplayReferee::ReplayReferee(const std::string& contentDir)
    : scenes_(std::make_unique<SceneRegistration>(contentDir)), fingerprint_(ContentFingerprint(contentDir)) {
  // Registration is stepped to its end here, because Verify only calls Register and never Step on
  // it.
  while (scenes_->Step()) {
  }
}

// Defined here, where SceneRegistration is a complete type, which unique_ptr needs to delete it;
// the header only declares it.
ReplayReferee::~ReplayReferee() = default;

std::optional<VerifiedGame> ReplayReferee::Verify(std::string_view bytes, std::string& error,
                                                  std::chrono::milliseconds limit) const {
  std::optional<Replay> replay = DecodeReplay(bytes, fingerprint_, error);
  if (!replay) return std::nullopt;
  return Verify(std::move(*replay), error, limit);
}

std::optional<VerifiedGame> ReplayReferee::Verify(Replay replay, std::string& error,
                                                  std::chrono::milliseconds limit) const {
  EngineHost engine(MemoryServices());
  scenes_->Register(engine);
  ReplayPlayer player(std::move(replay), game_starts::kGameScene);
  player.Begin(engine);
  HeadlessDriver driver;
  // The thread's own CPU time, so that a busy machine does not refuse honest games.
  const ThreadClock::time_point deadline = ThreadClock::now() + limit;
  // The clock is read once in 600 steps, ten seconds of play, so a passed deadline is noticed up
  // to 600 frames late and a shorter replay ends without a look.
  constexpr int kFramesBetweenLooks = 600;
  for (int frame = 1; player.Step(engine, driver, kFrameSeconds); ++frame) {
    if (frame % kFramesBetweenLooks == 0 && ThreadClock::now() > deadline) {
      error = "took too long to play again";
      return std::nullopt;
    }
  }
  VerifiedGame game;
  game.outcome = OutcomeOf(engine);
  game.frames = player.frame();
  game.network = NetworkHash(engine);
  game.version = kReplayVersion;
  return game;
}

std::optional<VerifiedGame> VerifyReplay(std::string_view bytes, const std::string& contentDir, std::string& error) {
  return ReplayReferee(contentDir).Verify(bytes, error);
}

// Written out in the fixed order scripts read, not through a JSON object.
std::string VerifiedLine(const std::optional<VerifiedGame>& game, const std::string& error) {
  // The message passes through the JSON library to have quotes and line breaks escaped; the fields
  // below are numbers and hex digits, which need none.
  if (!game) return "{\"ok\":false,\"error\":" + nlohmann::json(error).dump() + "}";
  return "{\"ok\":true,\"score\":" + std::to_string(game->outcome.score) +
         ",\"coins\":" + std::to_string(game->outcome.coins) + ",\"cuts\":" + std::to_string(game->outcome.cuts) +
         ",\"frames\":" + std::to_string(game->frames) + ",\"network\":\"" + game->network +
         "\",\"version\":" + std::to_string(game->version) + "}";
}

}  // namespace snipnet
