#include "platform/audio.h"

#include "platform/engine.h"

namespace snipnet {

AudioSource::~AudioSource() {
  // A component is destroyed with its object, which always has an engine.
  engine().audio().Forget(*this);
}

void AudioSource::setVolume(float v) {
  volume_ = v;
  engine().audio().VolumeChanged(*this);
}

void AudioSource::Play() {
  if (!clip) return;
  engine().audio().Play(*this);
  engine().NoteSoundPlayed(*this);
}

}  // namespace snipnet
