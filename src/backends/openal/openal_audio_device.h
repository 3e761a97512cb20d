#pragma once
// Plays audio sources through OpenAL: one AL source per AudioSource, made on
// its first use and deleted when the engine forgets it, and one AL buffer per
// clip. Without a usable audio device it stays silent instead of failing.
// OpenAL Soft's own settings (ALSOFT_DRIVERS, ALSOFT_CONF) choose the output.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace snipnet {

class OpenAlAudioDevice : public AudioDevice {
 public:
  // Opens the named output, or the default one when the name is empty.
  explicit OpenAlAudioDevice(const std::string& deviceName = {});
  // A device that mixes into memory instead of a speaker (OpenAL Soft's
  // loopback device): nothing is mixed until Render asks for the next
  // samples, so what is heard follows the caller's clock, not the wall clock.
  // Null where the library has no loopback device.
  static std::unique_ptr<OpenAlAudioDevice> Loopback(int sampleRate);
  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  void Play(const AudioSource& source) override;
  void VolumeChanged(const AudioSource& source) override;
  void Forget(const AudioSource& source) override;
  // Pauses the whole output where the driver can (ALC_SOFT_pause_device).
  void SetPaused(bool paused) override;

  bool silent() const;  // no device could be opened
  // A loopback device's next `frames` samples, mono, -1..1; empty for any other device.
  std::vector<float> Render(int frames);
  // Whether the AL source of `source` is playing right now.
  bool IsPlaying(const AudioSource& source) const;
  size_t sourceCount() const;
  size_t bufferCount() const;

 private:
  struct Unopened {};
  explicit OpenAlAudioDevice(Unopened);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace snipnet
