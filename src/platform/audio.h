#pragma once
// Audio: a clip is mono PCM; a source holds a clip and a volume, and Play
// restarts the clip from its beginning, cutting off what the source played.
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace snipnet {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // mono, -1..1
  double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioSource : public Component {
 public:
  explicit AudioSource(std::string fieldName) : name(std::move(fieldName)) {}
  ~AudioSource() override;
  std::string name;  // how the sound log names this source
  AudioClipPtr clip;
  float volume() const { return volume_; }
  void setVolume(float v);
  void Play();

 private:
  float volume_ = 1;
};

// Implemented by each backend: OpenAL on the desktop, a recorder headless.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Play(const AudioSource& source) = 0;
  virtual void VolumeChanged(const AudioSource& source) = 0;
  virtual void Forget(const AudioSource& source) = 0;  // the source is going away
  // The app is out of sight (a hidden page, a minimised window): its sound
  // stops where it is, and goes on from there when the app is back.
  virtual void SetPaused(bool /*paused*/) {}
};

// One played clip, as the automation interface reports it.
struct SoundEvent {
  double realTime;
  std::string source;
  std::string clip;
  float volume;
};

}  // namespace snipnet
