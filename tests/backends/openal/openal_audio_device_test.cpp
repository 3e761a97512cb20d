// OpenAL playback, heard through OpenAL Soft's loopback device: the test asks
// for each stretch of samples itself, so what is heard is measured in sample
// time, whatever the machine's load.
#include "backends/openal/openal_audio_device.h"

#include <algorithm>
#include <cmath>

#include "backends/desktop/desktop_test_support.h"

namespace snipnet::test {
namespace {

constexpr int kRate = 44100;

AudioClipPtr Tone(double seconds, float amplitude) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->sampleRate = kRate;
  clip->samples.resize(size_t(seconds * kRate));
  for (size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = amplitude * float(std::sin(2 * 3.14159265 * 440 * double(i) / kRate));
  return clip;
}

// Peak levels of what was mixed, and the time from the first to the last audible sample.
struct Heard {
  float peak = 0;
  float peakOfFirstTenth = 0, peakOfLastTenth = 0;  // of a second, within the audible span
  double audibleSeconds = 0;
};

Heard Listen(const std::vector<float>& mix) {
  Heard heard;
  long first = -1, last = -1;
  for (size_t i = 0; i < mix.size(); ++i) {
    heard.peak = std::max(heard.peak, std::fabs(mix[i]));
    if (std::fabs(mix[i]) > 0.01f) {
      if (first < 0) first = long(i);
      last = long(i);
    }
  }
  if (first < 0) return heard;
  heard.audibleSeconds = double(last - first) / kRate;
  const long tenth = kRate / 10;
  for (long i = first; i <= last; ++i) {
    const float level = std::fabs(mix[size_t(i)]);
    if (i < first + tenth) heard.peakOfFirstTenth = std::max(heard.peakOfFirstTenth, level);
    if (i > last - tenth) heard.peakOfLastTenth = std::max(heard.peakOfLastTenth, level);
  }
  return heard;
}

class OpenAlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    std::unique_ptr<OpenAlAudioDevice> device = OpenAlAudioDevice::Loopback(kRate);
    ASSERT_NE(device, nullptr) << "OpenAL Soft has no loopback device";
    audio = device.get();
    mix.clear();
    EngineServices services = MemoryServices();
    services.audio = std::move(device);
    engine = std::make_unique<EngineHost>(std::move(services));
  }

  AudioSource& NewSource(const char* name) {
    auto object = engine->NewObject(name);
    auto& source = object->Add<AudioSource>(name);
    engine->AddRoot(std::move(object));
    return source;
  }

  // Lets `seconds` of sound play out.
  void Play(double seconds) {
    const std::vector<float> samples = audio->Render(int(std::lround(seconds * kRate)));
    mix.insert(mix.end(), samples.begin(), samples.end());
  }

  std::unique_ptr<EngineHost> engine;
  OpenAlAudioDevice* audio = nullptr;
  std::vector<float> mix;
};

TEST_F(OpenAlAudio, VolumeScalesWhatIsHeard) {
  const AudioClipPtr tone = Tone(0.2, 0.8f);
  AudioSource& loud = NewSource("loud");
  loud.clip = tone;
  loud.Play();
  EXPECT_TRUE(audio->IsPlaying(loud));
  Play(0.5);
  const Heard full = Listen(mix);
  ASSERT_GT(full.peak, 0.2f);
  EXPECT_NEAR(full.audibleSeconds, 0.2, 0.01);

  SetUp();
  AudioSource& quiet = NewSource("quiet");
  quiet.clip = tone;
  quiet.setVolume(0.25f);
  quiet.Play();
  Play(0.5);
  EXPECT_NEAR(Listen(mix).peak / full.peak, 0.25f, 0.03f);
}

TEST_F(OpenAlAudio, PlayRestartsTheClipFromItsBeginning) {
  AudioSource& source = NewSource("restart");
  source.clip = Tone(0.5, 0.2f);
  source.Play();
  Play(0.25);
  source.clip = Tone(0.5, 0.8f);
  source.Play();  // cuts the first play short and starts the new clip over
  Play(0.7);
  EXPECT_FALSE(audio->IsPlaying(source));
  const Heard heard = Listen(mix);
  // Heard from the first start to the end of the second; ignoring the
  // restart would end it at 0.5 s, keeping the old clip would stay quiet.
  EXPECT_NEAR(heard.audibleSeconds, 0.25 + 0.5, 0.01);
  ASSERT_GT(heard.peakOfFirstTenth, 0.0f);
  EXPECT_NEAR(heard.peakOfLastTenth / heard.peakOfFirstTenth, 4.0f, 0.4f);
}

TEST_F(OpenAlAudio, OneBufferPerClipAndSourcesGoWithTheirObjects) {
  const AudioClipPtr tone = Tone(2.0, 0.5f);
  AudioSource& a = NewSource("a");
  AudioSource& b = NewSource("b");
  a.clip = b.clip = tone;
  a.Play();
  b.Play();
  EXPECT_EQ(audio->sourceCount(), 2u);
  EXPECT_EQ(audio->bufferCount(), 1u);
  Play(0.1);
  engine->Destroy(a.gameObject());
  engine->Destroy(b.gameObject());
  engine->Frame(0);
  EXPECT_EQ(audio->sourceCount(), 0u);
  Play(0.6);
  // Still sounding after their objects went, it would be heard 0.6 s longer.
  EXPECT_NEAR(Listen(mix).audibleSeconds, 0.1, 0.02);
}

TEST(OpenAlAudioFallback, AnUnknownOutputRunsSilentWithoutFailing) {
  OpenAlAudioDevice device("no such output device");
  EXPECT_TRUE(device.silent());
  EXPECT_TRUE(device.Render(100).empty());  // only a loopback device renders
  EngineHost engine(MemoryServices());
  auto object = engine.NewObject("source");
  auto& source = object->Add<AudioSource>("s");
  engine.AddRoot(std::move(object));
  source.clip = Tone(0.1, 0.5f);
  device.Play(source);
  device.VolumeChanged(source);
  EXPECT_FALSE(device.IsPlaying(source));
  device.Forget(source);
  EXPECT_EQ(device.sourceCount(), 0u);
}

}  // namespace
}  // namespace snipnet::test
