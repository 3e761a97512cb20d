// The music as a listener hears it: OpenAL Soft writes what the game plays to
// a WAV file, and the file is measured for its chords.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "platform/store/open_store.h"
#include "automation/program_pipe.h"
#include "automation/swipe_planner.h"
#include "wav_analysis.h"

namespace snipnet::testing {
namespace {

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
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  const std::string dir = SNIPNET_TEST_TMP;
  const std::string store = dir + "/music_listening.sqlite3", wav = dir + "/music_listening.wav",
                    conf = dir + "/music_listening_alsoft.conf";
  std::remove(store.c_str());
  std::remove(wav.c_str());
  {
    OpenedStore s = OpenStore(store, std::cerr);
    s.prefs->SetInt("version", 2);
    s.prefs->SetString("Teach", "false");
    s.prefs->SetFloat("Music", 1.0f);
    s.prefs->SetFloat("Sound", 0.0f);  // only the music is heard
    s.prefs->SetString("Notifications", "off");
  }
  std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << wav << "\n";
  ProgramPipe p({"--control", "--prefs", store, "--screen", "360x640"},
                {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + conf, "ASAN_OPTIONS=detect_leaks=0"});

  ASSERT_EQ(p.Ask("wait 2.5")["ok"], true);
  p.Ask("sounds");
  const double restFrom = p.Ask("state")["realTime"];
  const double restTo = p.Ask("wait 6")["realTime"];
  const auto restChords = MusicTimes(p.Ask("sounds"));
  ASSERT_GE(restChords.size(), 4u);
  EXPECT_NEAR(MedianGap(restChords, restFrom, restTo), 1.0, 0.05);

  ASSERT_EQ(p.Ask("press settings")["ok"], true);
  p.Ask("wait 1");
  ASSERT_EQ(p.Ask("press music")["ok"], true);  // music off: the slider goes to 0
  const double quietFrom = p.Ask("wait 1")["realTime"];
  const double quietTo = p.Ask("wait 3")["realTime"];
  ASSERT_EQ(p.Ask("press music")["ok"], true);
  ASSERT_EQ(p.Ask("press back2")["ok"], true);
  p.Ask("wait 1");

  ASSERT_EQ(p.Ask("press play")["ok"], true);
  p.Ask("wait 0.5");
  p.Ask("sounds");
  int cuts = 0;
  for (int i = 0; i < 6 && cuts < 2; ++i) {
    const auto network = p.Ask("state")["network"];
    const auto swipe = SwipePlanner(network, 360, 640).AcrossSegment();
    if (!swipe) {
      p.Ask("wait 0.3");
      continue;
    }
    p.Ask(swipe->Command());
    p.Ask("wait 0.15");
    ++cuts;
  }
  const auto afterCuts = p.Ask("state");
  std::cerr << "swipes " << cuts << ", score " << afterCuts["game"]["count"] << ", music activity "
            << afterCuts["music"]["activity"] << "\n";
  ASSERT_GT(afterCuts["game"]["count"].get<int>(), 0) << "no swipe cut anything";
  const double busyFrom = afterCuts["realTime"];
  const double busyTo = p.Ask("wait 2")["realTime"];
  const auto busyChords = MusicTimes(p.Ask("sounds"));
  EXPECT_LT(MedianGap(busyChords, busyFrom, busyTo), 0.8);
  ASSERT_EQ(p.Ask("quit")["ok"], true);
  ASSERT_EQ(p.Finish(), 0);

  // Now listen. The first chord heard lines the file up with the game's clock.
  const Wav w = ReadWav(wav);
  ASSERT_GT(w.rate, 0) << "no WAV written at " << wav;
  const auto onsets = Onsets(w);
  ASSERT_FALSE(onsets.empty());
  const double offset = onsets.front() - restChords.front();
  std::cerr << "wav " << w.seconds() << " s, offset " << offset << ", onsets:";
  for (double t : onsets) std::cerr << ' ' << t;
  std::cerr << "\nrest " << restFrom << ".." << restTo << " quiet " << quietFrom << ".." << quietTo << " busy "
            << busyFrom << ".." << busyTo << "\nchords:";
  for (double t : restChords) std::cerr << ' ' << t;
  std::cerr << '\n';
  EXPECT_GT(offset, -0.05);
  EXPECT_NEAR(MedianGap(onsets, restFrom + offset, restTo + offset), 1.0, 0.06);
  EXPECT_LT(MedianGap(onsets, busyFrom + offset, busyTo + offset), 0.8);
  const double rest = Rms(w, restFrom + offset, restTo + offset);
  const double quiet = Rms(w, quietFrom + offset, quietTo + offset);
  EXPECT_GT(rest, 0.01);
  EXPECT_LT(quiet, rest * 0.01) << "music slider at 0 is not silent";
}

}  // namespace
}  // namespace snipnet::testing
