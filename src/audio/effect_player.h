#pragma once
// Plays the sound effects from a table of rows (audio/sound_effects.h): a
// moment plays the clip of each of its rows on the row's channel, at the
// effects level times the row's volume.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "audio/sound_effects.h"
#include "platform/audio.h"

namespace snipnet {

class EffectPlayer {
 public:
  explicit EffectPlayer(std::span<const SoundEffect> rows = kSoundEffects);

  // The source that plays channel `index` of kEffectChannels.
  void SetChannel(size_t index, Ref<AudioSource> source);
  // The clip of every row whose clip is `name`.
  void SetClip(std::string_view name, const AudioClipPtr& clip);

  void Play(SoundId id);
  // The player's effects level. Every channel follows it at once, times the
  // volume of the row it played last, so that a clip still sounding follows
  // the slider.
  void SetLevel(float level);

 private:
  struct Channel {
    Ref<AudioSource> source;
    float volume = 1;  // of the row it played last
  };
  void ApplyLevel(const Channel& channel) const;

  std::span<const SoundEffect> rows_;
  std::vector<AudioClipPtr> clips_;  // one a row, in the rows' order
  std::array<Channel, kEffectChannels.size()> channels_;
  float level_ = 1;  // an AudioSource's own first volume
};

}  // namespace snipnet
