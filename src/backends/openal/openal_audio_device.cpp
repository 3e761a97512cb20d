/*
 * Plays clips through OpenAL, keeping one OpenAL source per AudioSource and one buffer per clip,
 * both created on first Play. Without an output device the object still works but stays silent. A
 * loopback device takes the same playback path, but its mix is fetched through Render instead of
 * being heard. Forget releases a source, while buffers last as long as the device object.
 */
#include "backends/openal/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace snipnet {
namespace {

struct DeviceCloser {
  void operator()(ALCdevice* d) const { alcCloseDevice(d); }
};
struct ContextDestroyer {
  void operator()(ALCcontext* c) const {
    // A context has to stop being current before it is destroyed.
    if (alcGetCurrentContext() == c) alcMakeContextCurrent(nullptr);
    alcDestroyContext(c);
  }
};

// Clamping keeps the result within 16 bits: 1.5 becomes 32767, -1 becomes -32767 and 0.5 becomes
// 16384. NaN and infinities turn into silence, as clamp would let NaN through to the integer
// conversion.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
    const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return int16_t(std::lround(clamped * 32767.0f));
  });
  return pcm;
}

}  // namespace

// Both maps are keyed by address. Clips are held to keep their keys unique, but sources are not,
// so Forget has to be called before an AudioSource's address can be reused.
struct OpenAlAudioDevice::Impl {
  struct Buffer {
    AudioClipPtr clip;  // held so that the address keying the cache stays unique
    ALuint id = 0;
  };
  // Declared so that the context goes before the device it lives on.
  std::unique_ptr<ALCdevice, DeviceCloser> device;
  std::unique_ptr<ALCcontext, ContextDestroyer> context;
  std::unordered_map<const AudioSource*, ALuint> sources;
  std::unordered_map<const AudioClip*, Buffer> buffers;
#ifdef ALC_SOFT_loopback
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set on a loopback device only
#endif

  // Runs before the members are destroyed, so the context still exists for the deletions below.
  ~Impl() {
    if (!context) return;
    // Another device made since keeps its context current once this one is gone.
    ALCcontext* const previous = alcGetCurrentContext();
    // Calls such as alDeleteSources act on the current context, and ids are only meaningful within
    // their own.
    alcMakeContextCurrent(context.get());
    for (auto& [owner, id] : sources) {
      alSourceStop(id);
      alDeleteSources(1, &id);
    }
    // Buffers go after the sources, because OpenAL refuses to delete a buffer still attached to
    // one.
    for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
    if (previous != context.get()) alcMakeContextCurrent(previous);
  }

  // Returns 0 when no source can be had. Failures are not stored, so the next Play tries again.
  ALuint SourceFor(const AudioSource& s) {
    if (auto it = sources.find(&s); it != sources.end()) return it->second;
    ALuint id = 0;
    // Clears any earlier error, so that the check below reports only on alGenSources.
    alGetError();
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    sources.emplace(&s, id);
    return id;
  }

  ALuint BufferFor(const AudioClipPtr& clip) {
    if (auto it = buffers.find(clip.get()); it != buffers.end()) return it->second.id;
    // A clip without samples or a usable rate yields 0, which is also OpenAL's "no buffer".
    if (clip->samples.empty() || clip->sampleRate <= 0) return 0;
    const std::vector<int16_t> pcm = ToPcm16(clip->samples);
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    // The size is in bytes: 1000 samples pass 2000.
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)),
                 ALsizei(clip->sampleRate));
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &id);
      return 0;
    }
    buffers.emplace(clip.get(), Buffer{clip, id});
    return id;
  }
};

OpenAlAudioDevice::OpenAlAudioDevice(const std::string& deviceName)
    : impl_(std::make_unique<Impl>()) {
  impl_->device.reset(alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str()));
  if (impl_->device) {
    impl_->context.reset(alcCreateContext(impl_->device.get(), nullptr));
    // Success leaves here. Otherwise both handles are reset, context before device, and the null
    // context is what silent() tests.
    if (impl_->context && alcMakeContextCurrent(impl_->context.get())) return;
    impl_->context.reset();
    impl_->device.reset();
  }
  std::fprintf(stderr, "snipnet: no audio output could be opened%s%s; the game runs silent\n",
               deviceName.empty() ? "" : " named ", deviceName.c_str());
}

// Leaves device and context null for Loopback to fill in.
OpenAlAudioDevice::OpenAlAudioDevice(Unopened) : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Loopback(int sampleRate) {
#ifdef ALC_SOFT_loopback
  // Asked of the null device, as none is open yet.
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) return nullptr;
  std::unique_ptr<OpenAlAudioDevice> device(new OpenAlAudioDevice(Unopened{}));
  Impl& impl = *device->impl_;
  impl.device.reset(open(nullptr));
  if (!impl.device) return nullptr;
  // Mono floats make one frame one float, which is how Render sizes its vector. The list ends with
  // 0.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate, 0};
  impl.context.reset(alcCreateContext(impl.device.get(), attributes));
  if (!impl.context || !alcMakeContextCurrent(impl.context.get())) return nullptr;
  impl.renderSamples = render;
  return device;
#else
  (void)sampleRate;
  return nullptr;
#endif
}

// Mixes and returns the next stretch of sound: at a rate of 48000, 480 frames are 10 ms. Empty for
// an ordinary device or a count of 0 or less.
std::vector<float> OpenAlAudioDevice::Render(int frames) {
#ifdef ALC_SOFT_loopback
  if (!impl_->renderSamples || frames <= 0) return {};
  std::vector<float> samples(static_cast<size_t>(frames));
  impl_->renderSamples(impl_->device.get(), samples.data(), frames);
  return samples;
#else
  (void)frames;
  return {};
#endif
}

OpenAlAudioDevice::~OpenAlAudioDevice() = default;

bool OpenAlAudioDevice::silent() const { return !impl_->context; }

void OpenAlAudioDevice::Play(const AudioSource& source) {
  if (silent()) return;
  const ALuint id = impl_->SourceFor(source);
  if (!id) return;
  // Restart from the beginning: stop, (re)attach the clip, play.
  alSourceStop(id);
  const ALuint buffer = source.clip ? impl_->BufferFor(source.clip) : 0;
  // OpenAL rejects a buffer change while a source plays, hence the stop first. Buffer 0 detaches
  // the old clip, so a source with no usable clip falls quiet.
  alSourcei(id, AL_BUFFER, ALint(buffer));
  // Negative gain is invalid in OpenAL.
  alSourcef(id, AL_GAIN, std::max(0.0f, source.volume()));
  if (buffer) alSourcePlay(id);
}

// A source not yet played has no entry and needs none, since Play sets the gain itself.
void OpenAlAudioDevice::VolumeChanged(const AudioSource& source) {
  if (silent()) return;
  if (auto it = impl_->sources.find(&source); it != impl_->sources.end())
    alSourcef(it->second, AL_GAIN, std::max(0.0f, source.volume()));
}

// Harmless for an unknown source or a silent device, where the map has no entry. The clip's buffer
// stays cached for later use.
void OpenAlAudioDevice::Forget(const AudioSource& source) {
  auto it = impl_->sources.find(&source);
  if (it == impl_->sources.end()) return;
  alSourceStop(it->second);
  alDeleteSources(1, &it->second);
  impl_->sources.erase(it);
}

// Pauses the whole device rather than each source, so positions are kept; without the extension it
// does nothing.
void OpenAlAudioDevice::SetPaused(bool paused) {
  ALCdevice* device = impl_->device.get();
  if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return;
  // Looked up, as the web's OpenAL has the entry points only by name.
  using PauseOrResume = void (*)(ALCdevice*);
  void* const entry = alcGetProcAddress(device, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT");
  if (entry) reinterpret_cast<PauseOrResume>(reinterpret_cast<uintptr_t>(entry))(device);
}

bool OpenAlAudioDevice::IsPlaying(const AudioSource& source) const {
  auto it = impl_->sources.find(&source);
  if (it == impl_->sources.end()) return false;
  // Stays stopped if the query fails, giving false.
  ALint state = AL_STOPPED;
  alGetSourcei(it->second, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

size_t OpenAlAudioDevice::sourceCount() const { return impl_->sources.size(); }
size_t OpenAlAudioDevice::bufferCount() const { return impl_->buffers.size(); }

}  // namespace snipnet
