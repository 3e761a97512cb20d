// Experience and level progression of the game controller, on a bare canvas
// with only the level panel and the level sound's channel wired.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_services.h"
#include "game/menu.h"
#include "platform/engine_host.h"

namespace snipnet {
namespace {

// Ten zero samples give the clip a body without audible content. The name is what matters, since
// LevelSounds matches it in the recorded events.
AudioClipPtr Clip(const std::string& name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->samples.assign(10, 0.0f);
  return clip;
}

// Members are built in declaration order, so the engine must stay first: canvas and menu are
// references to objects made through it.
struct LevelPanel {
  EngineHost engine{MemoryServices(), 5};
  GameObject& canvas = engine.AddRoot(engine.NewObject("canvas"));
  Menu& menu = canvas.Add<Menu>();

  LevelPanel() {
    engine.RecordSounds(true);
    menu.levelNow = &Child("levelNow").Add<Text>();
    menu.levelFuture = &Child("levelFuture").Add<Text>();
    menu.progressBar = &Child("progressBar").Add<Image>();
    // LevelSounds counts only newLevel events from the source audioSource3, so this channel's
    // source and the clip's name must agree with the strings there.
    menu.effects.SetChannel(2, &canvas.Add<AudioSource>("audioSource3"));
    menu.effects.SetClip("newLevel", Clip("newLevel"));
  }
  GameObject& Child(const std::string& name) { return canvas.AddChild(engine.NewObject(name)); }
  int LevelSounds() {
    int n = 0;
    // The comparison is a bool added as 0 or 1, so n counts the matching events and passes over
    // other clips and sources.
    for (const SoundEvent& s : engine.TakeSounds().entries) n += s.clip == "newLevel" && s.source == "audioSource3";
    return n;
  }
};

TEST(MenuLevel, ThresholdsAreTwoAndAHalfNTimesNPlusThree) {
  // Worked for n = 3: 2.5 * 3 * 6 = 45. All these values are whole numbers small enough for a
  // float to hold exactly, so plain equality works.
  const std::pair<int, float> table[] = {{0, 0},       {1, 10},       {2, 25},       {3, 45},
                                         {5, 100},     {10, 325},     {20, 1150},    {50, 6625},
                                         {98, 24745},  {99, 25245},   {100, 25750},  {101, 26260}};
  for (auto [n, expected] : table) EXPECT_EQ(Menu::LevelThreshold(float(n)), expected) << n;
}

// The bar is the share of the way from the present level's threshold to the next, held at 1. Level
// 2 with 31 points gives (31 - 25) / (45 - 25) = 0.3, while level 1 with 30 gives 20 / 15, shown
// as 1. Experience stops at 25750, the threshold of level 100.
TEST(MenuLevel, GainsRaiseAtMostOneLevelAndStopAtTheCap) {
  struct Case {
    const char* name;
    int level, experience, gain;
    int wantLevel, wantExperience, wantSounds;
    const char* now;
    const char* future;
    float bar;
  } cases[] = {
      {"one point onto the first threshold", 0, 9, 1, 1, 10, 1, "1", "2", 0.0f},
      {"thirty points from zero raise one level only", 0, 0, 30, 1, 30, 1, "1", "2", 1.0f},
      {"the lagging level catches up on the next gain", 1, 30, 1, 2, 31, 1, "2", "3", 0.3f},
      {"ending exactly on a threshold raises", 2, 40, 5, 3, 45, 1, "3", "4", 0.0f},
      {"below the next threshold nothing but the bar", 1, 10, 14, 1, 24, 0, "1", "2", 14.0f / 15.0f},
      {"level 99 reaches 100 at the cap", 99, 25700, 60, 100, 25750, 1, "100", "100", 1.0f},
      {"past the cap the experience stays and no sound", 100, 25750, 5, 100, 25750, 0, "100", "100", 1.0f},
      {"past the cap a lower level is left where it is", 50, 25740, 20, 50, 25750, 0, "50", "51", 1.0f},
      {"a damaged huge experience is capped, not overflowed", 3, INT_MAX, 7, 3, 25750, 0, "3", "4", 1.0f},
  };
  for (const auto& c : cases) {
    // A new panel for each case keeps the preferences and recorded sounds of one case out of the
    // next.
    LevelPanel f;
    f.engine.prefs().SetInt("Level", c.level);
    f.engine.prefs().SetInt("Experience", c.experience);
    f.menu.UpLevelHunting(c.gain);
    EXPECT_EQ(f.engine.prefs().GetInt("Level"), c.wantLevel) << c.name;
    EXPECT_EQ(f.engine.prefs().GetInt("Experience"), c.wantExperience) << c.name;
    EXPECT_EQ(f.LevelSounds(), c.wantSounds) << c.name;
    EXPECT_EQ(f.menu.levelNow->text, c.now) << c.name;
    EXPECT_EQ(f.menu.levelFuture->text, c.future) << c.name;
    EXPECT_FLOAT_EQ(f.menu.progressBar->fillAmount, c.bar) << c.name;
  }
}

// The unreadable experience counts as 0, so the gain leaves 12. That passes the threshold of 10
// and raises level 0 to 1, with the bar at (12 - 10) / (25 - 10). Reading 12 back also shows that
// an integer has replaced the string.
TEST(MenuLevel, MissingOrWrongTypedValuesReadAsZero) {
  LevelPanel f;
  f.engine.prefs().SetString("Experience", "lots");  // wrong type
  f.menu.UpLevelHunting(12);                          // "Level" missing
  EXPECT_EQ(f.engine.prefs().GetInt("Experience"), 12);
  EXPECT_EQ(f.engine.prefs().GetInt("Level"), 1);
  EXPECT_EQ(f.menu.levelNow->text, "1");
  EXPECT_FLOAT_EQ(f.menu.progressBar->fillAmount, 2.0f / 15.0f);
}

}  // namespace
}  // namespace snipnet
