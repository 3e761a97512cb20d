// The music in the real game scene: silent at the first-run music level of
// 0, one six-voice chord a second at rest once the player has a music level.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "automation/session.h"

namespace snipnet {
namespace {

using nlohmann::json;

json MusicPlays(AutomationSession& session) {
  json plays = json::array();
  const json answer = session.Command("sounds");
  for (const json& s : answer["sounds"])
    if (s["source"].get<std::string>().rfind("musicSource", 0) == 0) plays.push_back(s);
  return plays;
}

TEST(MusicSceneTest, SilentAtLevelZeroChordsEverySecondWithAMusicLevel) {
  AutomationSession quiet{SessionOptions{}};
  quiet.engine().prefs().SetInt("version", 2);
  quiet.engine().prefs().SetString("Teach", "false");
  quiet.engine().prefs().SetFloat("Music", 0);
  quiet.Command("wait 6");
  EXPECT_TRUE(MusicPlays(quiet).empty());

  AutomationSession playing{SessionOptions{}};
  playing.engine().prefs().SetInt("version", 2);
  playing.engine().prefs().SetString("Teach", "false");
  playing.engine().prefs().SetFloat("Music", 0.8f);
  playing.Command("wait 3");
  MusicPlays(playing);
  playing.Command("wait 5");
  const json plays = MusicPlays(playing);
  std::map<double, int> voicesPerBeat;
  for (const json& p : plays) {
    ++voicesPerBeat[p["realTime"].get<double>()];
    EXPECT_NEAR(p["volume"].get<double>(), 0.2, 1e-6) << "a quarter of the music level";
  }
  ASSERT_EQ(voicesPerBeat.size(), 5u);
  double last = -1;
  for (const auto& [time, voices] : voicesPerBeat) {
    EXPECT_EQ(voices, 6);
    if (last >= 0) {
      EXPECT_NEAR(time - last, 1.0, 1.0 / 60 + 1e-6);
    }
    last = time;
  }
}

}  // namespace
}  // namespace snipnet
