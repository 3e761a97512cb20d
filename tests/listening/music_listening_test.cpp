// The music as a listener hears it: OpenAL Soft's loopback device mixes what
// the game plays, one frame's worth of samples before each frame, so the mix
// runs on the game's own clock. A starved machine slows the run down, never
// the music in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "automation/session.h"
#include "automation/swipe_planner.h"
#include "backends/headless/headless_store.h"
#include "backends/openal/openal_audio_device.h"
#include "scenes/scenes.h"
#include "wav_analysis.h"

namespace snipnet::testing {
namespace {

constexpr int kRate = 44100;

// Frames on the virtual clock, each preceded by the samples of the time
// before it: a clip the game plays in a frame is heard from that frame's time.
class LoopbackDriver : public FrameDriver {
 public:
  explicit LoopbackDriver(OpenAlAudioDevice& device) : device_(device) { heard_.rate = kRate; }
  void Frame(EngineHost& engine, double realDelta) override {
    clock_ += realDelta;
    const size_t due = size_t(std::llround(clock_ * kRate));
    const std::vector<float> samples = device_.Render(int(due - heard_.mono.size()));
    heard_.mono.insert(heard_.mono.end(), samples.begin(), samples.end());
    engine.Frame(realDelta);
  }
  bool Screenshot(const std::string&, std::string& error) override {
    error = "nothing is drawn";
    return false;
  }
  const Wav& heard() const { return heard_; }

 private:
  OpenAlAudioDevice& device_;
  double clock_ = 0;
  Wav heard_;
};

double MedianGap(const std::vector<double>& times, double from, double to) {
  std::vector<double> inside, gaps;
  for (double t : times)
    if (t >= from && t < to) inside.push_back(t);
  for (size_t i = 1; i < inside.size(); ++i) gaps.push_back(inside[i] - inside[i - 1]);
  if (gaps.empty()) return 0;
  std::sort(gaps.begin(), gaps.end());
  return gaps[gaps.size() / 2];
}

std::vector<double> MusicTimes(const nlohmann::json& sounds) {
  std::vector<double> t;
  for (const auto& s : sounds["sounds"])
    if (s["source"] == "musicSource1") t.push_back(s["realTime"].get<double>());
  return t;
}

TEST(MusicListening, OneChordASecondAtRestFasterAfterCutsSilentAtZero) {
  std::unique_ptr<OpenAlAudioDevice> loopback = OpenAlAudioDevice::Loopback(kRate);
  ASSERT_NE(loopback, nullptr) << "OpenAL Soft has no loopback device";
  OpenAlAudioDevice& device = *loopback;
  EngineServices services = HeadlessServices(":memory:", std::cerr);
  services.prefs->SetInt("version", 2);
  services.prefs->SetString("Teach", "false");
  services.prefs->SetFloat("Music", 1.0f);
  services.prefs->SetFloat("Sound", 0.0f);  // only the music is heard
  services.prefs->SetString("Notifications", "off");
  services.audio = std::move(loopback);
  EngineHost engine(std::move(services), 1);
  engine.SetScreenSize(360, 640);
  RegisterScenes(engine, SNIPNET_CONTENT_DIR);
  LoopbackDriver driver(device);
  engine.LoadScene(0);
  driver.Frame(engine, 0);
  AutomationSession game(engine, driver);
  const auto Ask = [&game](const std::string& line) { return game.Command(line); };

  ASSERT_EQ(Ask("wait 2.5")["ok"], true);
  Ask("sounds");
  const double restFrom = Ask("state")["realTime"];
  const double restTo = Ask("wait 6")["realTime"];
  const auto restChords = MusicTimes(Ask("sounds"));
  ASSERT_GE(restChords.size(), 4u);
  EXPECT_NEAR(MedianGap(restChords, restFrom, restTo), 1.0, 0.05);

  ASSERT_EQ(Ask("press settings")["ok"], true);
  Ask("wait 1");
  ASSERT_EQ(Ask("press music")["ok"], true);  // music off: the slider goes to 0
  const double quietFrom = Ask("wait 1")["realTime"];
  const double quietTo = Ask("wait 3")["realTime"];
  ASSERT_EQ(Ask("press music")["ok"], true);
  ASSERT_EQ(Ask("press back2")["ok"], true);
  Ask("wait 1");

  ASSERT_EQ(Ask("press play")["ok"], true);
  Ask("wait 0.5");
  Ask("sounds");
  int cuts = 0;
  for (int i = 0; i < 6 && cuts < 2; ++i) {
    const auto swipe = SwipePlanner(Ask("state")["network"], 360, 640).AcrossSegment();
    if (!swipe) {
      Ask("wait 0.3");
      continue;
    }
    Ask(swipe->Command());
    Ask("wait 0.15");
    ++cuts;
  }
  const auto afterCuts = Ask("state");
  ASSERT_GT(afterCuts["game"]["count"].get<int>(), 0) << "no swipe cut anything";
  const double busyFrom = afterCuts["realTime"];
  const double busyTo = Ask("wait 2")["realTime"];
  const auto busyChords = MusicTimes(Ask("sounds"));
  EXPECT_LT(MedianGap(busyChords, busyFrom, busyTo), 0.8);

  // Now listen: the mix and the play log share one clock.
  const Wav& w = driver.heard();
  ASSERT_NEAR(w.seconds(), Ask("state")["realTime"].get<double>(), 1.0 / kRate);
  const auto onsets = Onsets(w);
  ASSERT_FALSE(onsets.empty());
  std::cerr << "mix " << w.seconds() << " s, onsets:";
  for (double t : onsets) std::cerr << ' ' << t;
  std::cerr << "\nchords at rest:";
  for (double t : restChords) std::cerr << ' ' << t;
  std::cerr << '\n';
  // Each chord of the log is heard where the log puts it (onsets are found on a 10 ms grid).
  for (double chord : restChords) {
    const auto nearest = std::min_element(onsets.begin(), onsets.end(), [chord](double a, double b) {
      return std::fabs(a - chord) < std::fabs(b - chord);
    });
    EXPECT_NEAR(*nearest, chord, 0.02) << "the chord logged at " << chord << " s";
  }
  EXPECT_NEAR(MedianGap(onsets, restFrom, restTo), 1.0, 0.02);
  EXPECT_LT(MedianGap(onsets, busyFrom, busyTo), 0.8);
  const double rest = Rms(w, restFrom, restTo);
  const double quiet = Rms(w, quietFrom, quietTo);
  EXPECT_GT(rest, 0.01);
  EXPECT_LT(quiet, rest * 0.01) << "music slider at 0 is not silent";
}

}  // namespace
}  // namespace snipnet::testing
