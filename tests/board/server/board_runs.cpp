/*
 * Makes the players, replays and request bodies that the tests send. One real game is recorded on
 * first use and kept for the life of the process; OnSeed, DailyOf and IdleGame each decode it,
 * change some fields and encode it again. The recorded outcome is carried along unless a change
 * touches it, so it need not match what the altered game plays.
 */
#include "board_runs.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <unistd.h>

#include "game/game_starts.h"
#include "platform/wall_clock.h"
#include "replay/replay_format.h"
#include "scenes/content/content_fingerprint.h"
#include "support/menu_scene_fixture.h"
#include "support/scratch_folder.h"

namespace snipnet::testing {
namespace {
// Fills from the right and stops when the value runs out: Hex(0x5eed0001, 32) is 24 zeros and then
// 5eed0001. Digits that do not fit are dropped from the front.
std::string Hex(uint64_t v, int digits) {
  std::string out(size_t(digits), '0');
  for (int i = digits - 1; i >= 0 && v; --i, v >>= 4) out[size_t(i)] = "0123456789abcdef"[v & 15];
  return out;
}

std::string RecordGame() {
  // A folder of this process's own: the running test's scratch folder holds its boards' stores,
  // and CTest runs each case in a process of its own, many at once.
  const std::filesystem::path folder =
      std::filesystem::path(SNIPNET_TEST_TMP) / ("board-recorded-game-" + std::to_string(getpid()));
  // A process id can be used again, so a folder left by an earlier run may be in the way.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  menu_scene::GameSession game([](PrefStore& p) {
    p.SetInt("version", 2);
    p.SetString("Teach", "false");
    p.SetInt("Day", menu_scene::Today());
  }, (folder / "store.sqlite3").string());
  game.Play();
  for (int i = 0; i < 3; ++i) {
    if (!game.CutOneSegment()) break;
    game.Do("wait 0.5");
  }
  game.TouchNode();
  game.Do("wait 1");
  const std::string file = (folder / "game.snr").string();
  game.Do("replay save " + file);
  std::string bytes = ReadWholeFile(file);
  std::filesystem::remove_all(folder);
  return bytes;
}
}  // namespace

BoardPlayer PlayerNumber(int n) {
  // The same number always gives the same pair: an id of 32 digits and a key of 16 + 48 = 64.
  return {Hex(0x5eed0000u + uint64_t(n), 32), Hex(0xc0ffee00u + uint64_t(n), 16) + std::string(48, 'a')};
}

uint64_t ThisContent() {
  static const uint64_t content = ContentFingerprint(SNIPNET_CONTENT_DIR);
  return content;
}

const std::string& PlayedGame() {
  static const std::string game = RecordGame();
  return game;
}

std::string Reworked(const std::function<void(Replay&)>& change) {
  std::string error;
  // Decoded anew on each call, so one test's changes never reach the next.
  std::optional<Replay> replay = DecodeReplay(PlayedGame(), ThisContent(), error);
  if (!replay) throw std::runtime_error("the recorded game does not read back: " + error);
  change(*replay);
  return EncodeReplay(*replay);
}

std::string OnSeed(uint32_t seed) {
  return Reworked([seed](Replay& r) {
    r.start.seed = seed;
    r.start.mode = game_starts::kPlay;
  });
}

std::string DailyOf(long day) {
  return Reworked([day](Replay& r) {
    r.date = day;
    // The day of the year and the seed follow from the same day, so a daily for another date still
    // agrees with itself.
    r.dayOfYear = DayOfYearOf(day);
    r.start.mode = game_starts::kDaily;
    r.start.seed = game_starts::DailySeed(day, ThisContent());
  });
}

std::string IdleGame(long frames, uint32_t seed) {
  return Reworked([frames, seed](Replay& r) {
    r.start.seed = seed;
    r.start.mode = game_starts::kPlay;
    r.events.clear();
    r.frames = frames;
  });
}

std::string RunBody(const std::string& replay, const BoardPlayer& player, const std::string& name,
                    const nlohmann::json& extra) {
  // The extras go in first, so they can add fields but never replace the four set below.
  nlohmann::json body = extra;
  body["replay"] = Base64UrlEncode(replay);
  body["player"] = player.id;
  body["key"] = player.key;
  body["name"] = name;
  return body.dump();
}

}  // namespace snipnet::testing
