#pragma once
// The sound effects, one row each: the moment that plays it (its id), the
// content key of its clip (content/sounds.json, "clips"), the channel it
// plays on and its volume relative to the player's effects level. The content
// check, the scene wiring and the player all read this table, so a row and
// its clip's recipe are the whole of a new effect; a row with an id that is
// already played needs no new call either.
#include <array>
#include <cstddef>
#include <string_view>

namespace snipnet {

// The moments the game controller plays an effect at (Menu::PlaySound).
enum class SoundId {
  Change,        // the effects switched on
  ErrorEndGame,  // a lost game
  Cut,           // cuts counted
  CoinCollect,   // money credited
  Buy,           // a theme bought
  Button,        // a button clicked
  NewLevel,      // a level gained
  Continue,      // a continue granted
  Count          // not a moment: how many there are
};

struct SoundEffect {
  SoundId id;
  std::string_view clip;  // its content key, and the name the sound log gives the clip
  size_t channel;         // into kEffectChannels
  float volume;           // times the effects level, in (0, 1]
};

// The effect channels, by the names the sound log gives them. A channel plays
// one clip at a time: an effect cuts off the last one played on it.
inline constexpr std::array<std::string_view, 3> kEffectChannels{"audioSource", "audioSource2", "audioSource3"};

inline constexpr std::array kSoundEffects{
    SoundEffect{SoundId::Change, "changeSound", 0, 1.0f},
    SoundEffect{SoundId::ErrorEndGame, "errorEndGame", 0, 1.0f},
    SoundEffect{SoundId::Cut, "cutSound", 0, 1.0f},
    SoundEffect{SoundId::CoinCollect, "coinCollectSound", 1, 1.0f},
    SoundEffect{SoundId::Buy, "buy", 2, 1.0f},
    SoundEffect{SoundId::Button, "butActive", 1, 1.0f},
    SoundEffect{SoundId::NewLevel, "newLevel", 2, 1.0f},
    SoundEffect{SoundId::Continue, "prlose", 2, 1.0f},
};

// The rules a table of effects keeps, checked as it compiles.
namespace sound_effect_rules {

constexpr bool EveryIdHasARow() {
  for (int id = 0; id < int(SoundId::Count); ++id) {
    bool found = false;
    for (const SoundEffect& row : kSoundEffects) found = found || row.id == SoundId(id);
    if (!found) return false;
  }
  return true;
}

constexpr bool ChannelsAndVolumesInRange() {
  for (const SoundEffect& row : kSoundEffects)
    if (row.id == SoundId::Count || row.clip.empty() || row.channel >= kEffectChannels.size() ||
        !(row.volume > 0.0f && row.volume <= 1.0f))
      return false;
  return true;
}

// Two rows of one moment on one channel: the second would cut off the first.
constexpr bool RowsOfAnIdTakeDifferentChannels() {
  for (size_t a = 0; a < kSoundEffects.size(); ++a)
    for (size_t b = a + 1; b < kSoundEffects.size(); ++b)
      if (kSoundEffects[a].id == kSoundEffects[b].id && kSoundEffects[a].channel == kSoundEffects[b].channel)
        return false;
  return true;
}

static_assert(EveryIdHasARow(), "every SoundId needs a row in kSoundEffects");
static_assert(ChannelsAndVolumesInRange(), "a row names a clip, a channel of kEffectChannels and a volume in (0, 1]");
static_assert(RowsOfAnIdTakeDifferentChannels(), "the rows of one SoundId must play on different channels");

}  // namespace sound_effect_rules

}  // namespace snipnet
