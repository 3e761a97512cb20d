// OpenAL playback, heard through OpenAL Soft's wave-file writer.
#include "platform/openal/openal_audio_device.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>

#include "desktop_test_support.h"

namespace snipnet::test {
namespace {

// Equals the frequency in the configuration written below, so a clip sample corresponds to one
// output frame.
constexpr int kRate = 44100;

// Per process, as CTest runs the cases side by side.
std::string TmpFile(const char* stem, const char* extension) {
  return std::string(SNIPNET_TEST_TMP) + "/" + stem + "_" + std::to_string(getpid()) + extension;
}
std::string WavePath() { return TmpFile("openal_output", ".wav"); }

// Builds a mono 440 Hz sine held in memory; 0.2 s gives 8820 samples. `amplitude` is the peak the
// samples reach, which lets tests compare loudness by ratio.
AudioClipPtr Tone(double seconds, float amplitude) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->sampleRate = kRate;
  clip->samples.resize(size_t(seconds * kRate));
  for (size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = amplitude * float(std::sin(2 * 3.14159265 * 440 * double(i) / kRate));
  return clip;
}

// What the wave writer recorded: peak levels and the time from the first to
// the last audible frame.
struct Heard {
  float peak = 0;
  float peakOfFirstTenth = 0, peakOfLastTenth = 0;  // of a second, within the audible span
  // Counts from the first to the last audible frame, so a silent gap in between is included.
  double audibleSeconds = 0;
};

// Walks the chunks of a RIFF file until it has measured the sample data. A missing, short or
// foreign file yields a Heard of zeros, which the tests then see as silence.
Heard Listen(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Heard heard;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return heard;
  int channels = 0, bits = 0, rate = 0;
  // The first chunk follows the 12-byte header: "RIFF", a size and the form type.
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    uint32_t size = 0;
    std::memcpy(&size, &bytes[at + 4], 4);
    const char* body = &bytes[at + 8];
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
      uint16_t ch = 0, bitsPerSample = 0;
      uint32_t sampleRate = 0;
      // Fields are copied out with memcpy because a chunk body in a char buffer has no guaranteed
      // alignment. The channel count, rate and sample width sit at offsets 2, 4 and 14 of the
      // format chunk.
      std::memcpy(&ch, body + 2, 2);
      std::memcpy(&sampleRate, body + 4, 4);
      std::memcpy(&bitsPerSample, body + 14, 2);
      channels = ch, rate = int(sampleRate), bits = bitsPerSample;
    } else if (std::memcmp(&bytes[at], "data", 4) == 0 && bits == 16 && channels > 0) {
      // The declared size is limited to the bytes really present, so the loop stays inside the
      // buffer. A 16-bit stereo frame takes 4 bytes, so 35280 bytes are 8820 frames.
      const size_t frames = std::min<size_t>(size, bytes.size() - at - 8) / (2 * channels);
      std::vector<float> levels(frames, 0.0f);  // loudest channel of each frame
      long first = -1, last = -1;
      for (size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
          int16_t s = 0;
          std::memcpy(&s, body + (f * channels + c) * 2, 2);
          levels[f] = std::max(levels[f], std::fabs(s / 32768.0f));
        }
        heard.peak = std::max(heard.peak, levels[f]);
        // One hundredth of full scale, about 328 of 32768, separates the tone from silence. The
        // sine's own zero crossings fall below it too, but only the outermost audible frames set
        // the span.
        if (levels[f] > 0.01f) {
          if (first < 0) first = long(f);
          last = long(f);
        }
      }
      if (first < 0) break;
      heard.audibleSeconds = double(last - first) / rate;
      // At 44100 Hz this is 4410 frames. In a span shorter than that, both windows cover the whole
      // of it.
      const long tenth = rate / 10;
      for (long f = first; f <= last; ++f) {
        if (f < first + tenth) heard.peakOfFirstTenth = std::max(heard.peakOfFirstTenth, levels[size_t(f)]);
        if (f > last - tenth) heard.peakOfLastTenth = std::max(heard.peakOfLastTenth, levels[size_t(f)]);
      }
      break;
    }
    // RIFF chunks are padded to an even length that the size field leaves out: a 5-byte body
    // advances by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return heard;
}

class OpenAlAudio : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // OpenAL Soft reads these once, at its first use in the process.
    const std::string conf = TmpFile("openal_test", ".conf");
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // device is opened.
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                        << "[wave]\nfile = " << WavePath() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  static void TearDownTestSuite() {
    std::remove(TmpFile("openal_test", ".conf").c_str());
    std::remove(WavePath().c_str());
  }

  // Also called from within a test that needs a second recording, after Finish has destroyed the
  // first engine.
  void SetUp() override {
    EngineServices services = MemoryServices();
    auto device = std::make_unique<OpenAlAudioDevice>();
    // The engine takes ownership of the device below; this pointer is kept to query it and is
    // valid only while that engine lives.
    audio = device.get();
    services.audio = std::move(device);
    engine = std::make_unique<Engine>(std::move(services));
    if (audio->silent()) GTEST_SKIP() << "OpenAL Soft offers no wave-file output here";
  }

  AudioSource& NewSource(const char* name) {
    auto object = engine->NewObject(name);
    // Taken before the object is moved into the engine, which keeps it alive, so the reference
    // stays usable until the object is destroyed or Finish runs.
    auto& source = object->Add<AudioSource>(name);
    engine->AddRoot(std::move(object));
    return source;
  }

  // Closes the device, so the wave file is complete, and reads it.
  Heard Finish() {
    // From here on `audio` and every AudioSource reference dangle. The next device writes to the
    // same path, so the recording has to be read before SetUp runs again.
    engine.reset();
    return Listen(WavePath());
  }

  using Clock = std::chrono::steady_clock;
  // Sleeps in real time, since the device plays on while the engine runs no frames.
  static void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
  static double SecondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
  }

  std::unique_ptr<Engine> engine;
  OpenAlAudioDevice* audio = nullptr;
};

TEST_F(OpenAlAudio, VolumeScalesWhatIsHeard) {
  const AudioClipPtr tone = Tone(0.2, 0.8f);
  AudioSource& loud = NewSource("loud");
  loud.clip = tone;
  loud.Play();
  EXPECT_TRUE(audio->IsPlaying(loud));
  Wait(0.5);
  const Heard full = Finish();
  // Rules out a silent recording before the peak is used as a divisor below.
  ASSERT_GT(full.peak, 0.2f);
  EXPECT_NEAR(full.audibleSeconds, 0.2, 0.02);

  SetUp();
  AudioSource& quiet = NewSource("quiet");
  quiet.clip = tone;
  quiet.setVolume(0.25f);
  quiet.Play();
  Wait(0.5);
  const Heard reduced = Finish();
  EXPECT_NEAR(reduced.peak / full.peak, 0.25f, 0.03f);
}

TEST_F(OpenAlAudio, PlayRestartsTheClipFromItsBeginning) {
  AudioSource& source = NewSource("restart");
  source.clip = Tone(0.5, 0.2f);
  source.Play();
  const auto firstStart = Clock::now();
  Wait(0.25);
  source.clip = Tone(0.5, 0.8f);
  source.Play();  // cuts the first play short and starts the new clip over
  // Measured rather than taken as 0.25 s, because a sleep may last longer than asked.
  const double gap = SecondsSince(firstStart);
  Wait(0.7);
  EXPECT_FALSE(audio->IsPlaying(source));
  const Heard heard = Finish();
  // Heard from the first start to the end of the second; ignoring the
  // restart would end it at 0.5 s, keeping the old clip would stay quiet.
  EXPECT_NEAR(heard.audibleSeconds, gap + 0.5, 0.1);
  ASSERT_GT(heard.peakOfFirstTenth, 0.0f);
  // The clips' amplitudes are 0.2 and 0.8, so the end must be four times as loud as the beginning.
  EXPECT_NEAR(heard.peakOfLastTenth / heard.peakOfFirstTenth, 4.0f, 0.4f);
}

TEST_F(OpenAlAudio, OneBufferPerClipAndSourcesGoWithTheirObjects) {
  // At 2 s the tone outlasts both waits, so an early end can only come from destroying the
  // objects.
  const AudioClipPtr tone = Tone(2.0, 0.5f);
  AudioSource& a = NewSource("a");
  AudioSource& b = NewSource("b");
  a.clip = b.clip = tone;
  a.Play();
  const auto start = Clock::now();
  b.Play();
  EXPECT_EQ(audio->sourceCount(), 2u);
  EXPECT_EQ(audio->bufferCount(), 1u);
  Wait(0.1);
  engine->Destroy(a.gameObject());
  engine->Destroy(b.gameObject());
  engine->Frame(0);
  const double played = SecondsSince(start);
  EXPECT_EQ(audio->sourceCount(), 0u);
  Wait(0.6);
  // Still sounding after their objects went, it would be heard 0.6 s longer.
  EXPECT_LT(Finish().audibleSeconds, played + 0.2);
}

// The device is called directly and is not the one the engine holds. Every call has to be harmless
// without an output, and none may leave a source behind.
TEST(OpenAlAudioFallback, AnUnknownOutputRunsSilentWithoutFailing) {
  OpenAlAudioDevice device("no such output device");
  EXPECT_TRUE(device.silent());
  Engine engine(MemoryServices());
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
