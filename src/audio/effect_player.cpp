/*
 * Plays table-driven sound effects: Play finds the rows of an id, sets each row's channel to its
 * volume times the shared level, and starts the clip SetClip stored at the same index.
 */
#include "audio/effect_player.h"

namespace snipnet {

EffectPlayer::EffectPlayer(std::span<const SoundEffect> rows) : rows_(rows), clips_(rows.size()) {}

void EffectPlayer::SetChannel(size_t index, Ref<AudioSource> source) { channels_.at(index).source = source; }

void EffectPlayer::SetClip(std::string_view name, const AudioClipPtr& clip) {
  // Runs through every row, since several may name one clip.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].clip == name) clips_[i] = clip;
}

void EffectPlayer::Play(SoundId id) {
  for (size_t i = 0; i < rows_.size(); ++i) {
    const SoundEffect& row = rows_[i];
    if (row.id != id) continue;
    Channel& channel = channels_.at(row.channel);
    AudioSource* source = channel.source.get();
    if (!source) continue;
    // Remembered so that a later SetLevel can rescale this channel: volume 0.8 at level 0.5 gives
    // 0.4.
    channel.volume = row.volume;
    ApplyLevel(channel);
    source->clip = clips_[i];
    source->Play();
  }
}

void EffectPlayer::SetLevel(float level) {
  level_ = level;
  for (const Channel& channel : channels_) ApplyLevel(channel);
}

void EffectPlayer::ApplyLevel(const Channel& channel) const {
  if (AudioSource* source = channel.source.get()) source->setVolume(level_ * channel.volume);
}

}  // namespace snipnet
