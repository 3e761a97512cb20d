#include "game/game_starts.h"

#include "platform/engine.h"

namespace snipnet::game_starts {

uint32_t DailySeed(long daysSinceEpoch, uint64_t contentFingerprint) {
  // FNV-1a over the date and the fingerprint, little-endian, so that every
  // platform draws the same seed.
  uint32_t h = 2166136261u;
  auto mix = [&h](uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= uint32_t((v >> (8 * i)) & 0xFF);
      h *= 16777619u;
    }
  };
  mix(uint64_t(int64_t(daysSinceEpoch)));
  mix(contentFingerprint);
  return h ? h : 1;
}

SceneStart ChallengeStart(SceneStart shared) {
  return {shared.seed, shared.mode == kDaily ? kDaily : kPlay};
}

void PlayThisStart(Engine& engine, SceneStart shared, int theirScore) {
  engine.app().SetChallenge(theirScore);
  engine.LoadScene(kGameScene, ChallengeStart(shared));
}

}  // namespace snipnet::game_starts
